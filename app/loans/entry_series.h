#pragma once
// The voucher series of an entry screen (loan entry and receipt entry): which series a new
// entry starts with, and how its number box shows the series' numbering.
#include <optional>
#include <QString>
#include "DayNumber.h"
#include "clsVchSeries.h"

class EntrySeries {
public:
  // Numbering methods of a series.
  enum Method { Automatic = 0, Manual = 1, NoNumber = 2, Semi = 3 };

  // The serial, series and date of the record being altered; empty and 0 for a new one.
  struct Loaded {
    QString serial;
    int series = 0;
    core::DayNumber date = 0;
  };

  // How the number box looks. `text` is empty when the box keeps what it holds.
  struct Look {
    bool visible = true;
    std::optional<QString> text;
    quint32 color = 0;
    bool locked = false;
    bool tabStop = true;
    bool serialFirst = false;  // the number box, not the date, takes the focus first
  };

  // The settings key of the series remembered for a voucher type in the accounts book in use.
  static QString rememberedKey(int accountsType, int vchType);

  // The series to use: `series` as given, or for 0 the one remembered under the screen's settings
  // section (read only), as the series rules of the books adjust it; 0 when the branch has none.
  int choose(const QString& section, int vchType, int series);
  // Loads the series as on the date and gives the number box's look.
  Look show(int series, core::DayNumber date, const Loaded& loaded);
  // The read show makes, sent ahead (db::ReadsAhead): with a save's COMMIT, the next number.
  static void readShowAhead(db::ReadsAhead& reads, int series, core::DayNumber date);
  clsVchSeries& vchSeries() { return series_; }

private:
  clsVchSeries series_;
};
