#pragma once
// The terms the party analysis applies to its rows: the condition text of the two count boxes,
// the sort text of the chosen order, the check of a count box, and the rows themselves.
#include <optional>
#include <vector>
#include <QString>
#include <QStringList>
#include "Recordset.h"

namespace enquiry {

enum PartyOrder { DefaultOrder, AreaOrder, NameOrder, LiveOrder, ClosedOrder };

// A count box's text as the filter takes it: "" for a blank box, the whole number written
// back ("05" gives "5", "+3" gives "3"), or none when the text is not an optional sign followed
// by digits.
std::optional<QString> countBoxNumber(const QString& text);

// "Live >=2 And Closed =0", "Closed <>5", or "" with neither count; the counts as countBoxNumber
// gives them.
QString partyCondition(const QString& liveOperator, const QString& liveCount, const QString& closedOperator,
                       const QString& closedCount);

// The sort of an order: "Party_Sno", "Area_SlNo,Area_Sno,Party_IndexPos", "Led_PrintName",
// "Live", "Closed".
QString partySort(PartyOrder order);

struct PartyAnalysisRow {
  QStringList cells;             // the eleven columns' texts
  std::vector<int> regionalCols; // of the print name and address columns, those not in Latin letters
};

// Every visible row of the set, filtered and sorted as it stands. Throws db::RecordsetError for
// a missing field.
std::vector<PartyAnalysisRow> partyAnalysisRows(db::Recordset& parties);

}  // namespace enquiry
