/*
 * Edits the database server settings: the program's own server on this computer, or an office
 * server with its login, encryption and standby. The constructor builds one box for each setting,
 * fills them from storedServerSettings and shows only the rows the chosen kind needs.
 * typedSettings turns the boxes back into a settings entry, and both Test and Save work from that
 * entry. Box index, form row and place in Looks are one and the same number, so the three must
 * keep the same order.
 */
#include "frmServerName.h"
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "Txt.h"
#include "clsDbServer.h"
#include "clsMenu.h"
#include "clsUtility.h"
#include "globals.h"
#include "key_codes.h"
#include "key_router.h"
#include "message_service.h"
#include "screen_host.h"
#include "twips_geometry.h"

namespace {

// The two words are offered as choices and compared with the box to tell the kinds apart.
const QString ThisComputer = QStringLiteral("This Computer only");
const QString OfficeServer = QStringLiteral("Office Server");
// The order is part of the meaning: a word's position is cast to and from basekit::TlsMode, so Off
// is 0, On is 1 and Verify is 2.
const QStringList TlsWords = {QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Verify")};
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");
const QString DefaultPort = QStringLiteral("5432");
constexpr int PanelWidthTwips = 7500;
constexpr int BrowseWidthTwips = 600;

// What sets one box apart: its caption, the tip that also serves as help line, and the longest
// entry.
struct BoxLook {
  const char* caption;
  const char* tip;
  int maxLength;
};
// Looks[i] dresses txt_[i], so an entry added or moved here needs the same change in the box
// indexes of the class.
const BoxLook Looks[frmServerName::BoxCount] = {
    {"Server", "This Computer only: the program keeps its own database server on this computer. "
               "Office Server: the PostgreSQL server the office's administrator set up for every desk", 0},
    {"Host", "The office server's host name or address, as the administrator gives it", 253},
    {"Port", "The office server's port: 5432 unless the administrator says otherwise", 5},
    {"Database User", "The database user the administrator made for the program", 63},
    {"Password", "That user's password: kept in the program's own password file, never in its settings", 100},
    {"Encryption (TLS)", "Off: encrypted when the server offers it. On: always encrypted. "
                         "Verify: always encrypted, and the server checked with its CA certificate", 0},
    {"CA Certificate", "The CA certificate file (.crt, .pem) the administrator gives: \"...\" chooses it", 0},
    {"Standby Host", "The host of the office server's standby copy, when the administrator keeps one: the desks "
                     "follow whichever of the two takes the saves. Empty when there is none", 253},
    {"Standby Port", "The standby's port: 5432 unless the administrator says otherwise", 5},
    {"Reports from the standby", "Yes: reports and lists read from the standby while it answers, leaving the "
                                 "office server to the saves. No: everything reads from the office server", 0},
    {"Server Programs", "The folder of the PostgreSQL server programs; left empty, they are found", 0},
};

}  // namespace

frmServerName::frmServerName() {
  setObjectName(QStringLiteral("frmServerName"));
  for (int i = 0; i < BoxCount; ++i) {
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
    txt_[i]->setMaxLength(Looks[i].maxLength);
    txt_[i]->setToolTipText(QString::fromUtf8(Looks[i].tip));
  }
  txt_[ServerKind]->settexttype(vorn::Txt::Choice);
  txt_[ServerKind]->setyesnotxt(ThisComputer + u'*' + OfficeServer);
  txt_[Tls]->settexttype(vorn::Txt::Choice);
  txt_[Tls]->setyesnotxt(TlsWords.join(u'*'));
  txt_[Port]->settexttype(vorn::Txt::WholeNumber);
  txt_[StandbyPort]->settexttype(vorn::Txt::WholeNumber);
  txt_[ReportsFromStandby]->settexttype(vorn::Txt::Choice);
  txt_[ReportsFromStandby]->setyesnotxt(Yes + u'*' + No);
  txt_[Password]->setPasswordChar(QStringLiteral("*"));
  cmdBrowse_ = new vorn::CmdButton(QStringLiteral("..."), this);
  cmdBrowse_->setToolTip(QString::fromUtf8(Looks[CaFile].tip));
  cmdBrowse_->setFixedWidth(vorn::sizeFromTwips(this, BrowseWidthTwips, 0).width());
  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  cmdTest_ = new vorn::CmdButton(QStringLiteral("&Test"), this);
  lbHelp_ = new QLabel(this);
  lbHelp_->setAlignment(Qt::AlignCenter);
  lbHelp_->setWordWrap(true);

  auto* panel = new QGroupBox(this);
  form_ = new QFormLayout(panel);
  // Rows are added in box order, which lets showRowsOfChoice use a box index as a row number. The
  // buttons go in after the last box so as not to shift them.
  for (int i = 0; i < BoxCount; ++i) {
    QWidget* field = txt_[i];
    // The certificate box and its "..." button share one field widget, so hiding the row hides
    // both.
    if (i == CaFile) {
      field = new QWidget(panel);
      auto* line = new QHBoxLayout(field);
      line->setContentsMargins(0, 0, 0, 0);
      line->addWidget(txt_[CaFile], 1);
      line->addWidget(cmdBrowse_);
    }
    auto* caption = new QLabel(QString::fromUtf8(Looks[i].caption), panel);
    // The caption is now a separate label, so it is tied to the box itself, also where the field
    // is the widget around it.
    caption->setBuddy(txt_[i]);
    form_->addRow(caption, field);
  }
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(cmdTest_);
  buttons->addWidget(cmdSave_);
  form_->addRow(buttons);
  // Enter from the last box shown reaches Save; Test (Alt+T) and "..." come after it.
  setTabOrder(txt_[Programs], cmdSave_);
  setTabOrder(cmdSave_, cmdTest_);
  setTabOrder(cmdTest_, cmdBrowse_);

  auto* layout = new QVBoxLayout(this);
  // The panel keeps a readable width in the middle of the filled workspace.
  panel->setMinimumWidth(vorn::sizeFromTwips(panel, PanelWidthTwips, 0).width());
  panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  layout->addStretch();
  layout->addWidget(panel, 0, Qt::AlignHCenter);
  layout->addWidget(lbHelp_);
  layout->addStretch();

  setWindowFlag(Qt::FramelessWindowHint);
  clsUtility::SetupForm(this, false);
  // Fills the workspace and follows it as the main window changes size.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowState(Qt::WindowMaximized);
  gReloadLists = false;

  const ServerSettingsEntry stored = storedServerSettings();
  const basekit::ServerSettings& settings = stored.server;
  txt_[ServerKind]->setText(settings.useSqlExpress ? ThisComputer : OfficeServer);
  // With the own server the stored name is no office address, so the host boxes stay empty.
  if (!settings.useSqlExpress) {
    const basekit::ServerAddress address = basekit::serverAddressOf(settings.serverName);
    txt_[Host]->setText(address.host);
    txt_[Port]->setText(address.port);
    const basekit::ServerAddress standby = basekit::serverAddressOf(settings.standbyName);
    txt_[StandbyHost]->setText(standby.host);
    txt_[StandbyPort]->setText(standby.port);
  }
  // Runs after the stored addresses are filled in, so only a port still missing gets 5432. The
  // standby's port shows it too, even when there is no standby host.
  for (int port : {Port, StandbyPort})
    if (txt_[port]->text().isEmpty()) txt_[port]->setText(DefaultPort);
  txt_[ReportsFromStandby]->setText(settings.reportsFromStandby ? Yes : No);
  txt_[User]->setText(settings.userName);
  txt_[Password]->setText(stored.password);
  // value() answers an empty text for a position outside the list instead of failing.
  txt_[Tls]->setText(TlsWords.value(static_cast<int>(settings.tls)));
  txt_[CaFile]->setText(settings.caFile);
  txt_[Programs]->setText(settings.providerName);
  // Called once by hand, as the boxes were filled before their signals were connected.
  showRowsOfChoice();

  // Each box refreshes the rows on a click, though only the server kind and the encryption change
  // which ones show. The help line follows the focus and empties when a box loses it.
  for (vorn::Txt* box : txt_) {
    connect(box, &vorn::Txt::TxtClick, this, [this](int) { showRowsOfChoice(); });
    connect(box, &vorn::Txt::GotFocus, this,
            [this](int index) { lbHelp_->setText(txt_[index]->ToolTipText()); });
    connect(box, &vorn::Txt::LostFocus, this, [this](int) { lbHelp_->clear(); });
  }
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { Ok(); });
  connect(cmdTest_, &vorn::CmdButton::ButtonClick, this, [this](int) { Test(); });
  connect(cmdBrowse_, &vorn::CmdButton::ButtonClick, this, [this](int) { chooseCaFile(); });
  vorn::setKeyPreview(this, {[this](int& code, int shift) { onKeyDown(code, shift); }, {}});
}

QString frmServerName::helpText() const { return lbHelp_->text(); }

// The own server needs only the folder of its programs; an office server everything else, the
// CA certificate only when it is verified.
void frmServerName::showRowsOfChoice() {
  const bool office = txt_[ServerKind]->text() == OfficeServer;
  for (int row : {Host, Port, User, Password, Tls, StandbyHost, StandbyPort, ReportsFromStandby})
    form_->setRowVisible(row, office);
  // Position 2 is "Verify". An office server with "On" shows the encryption row but no
  // certificate; changing to "Verify" brings the certificate row up.
  form_->setRowVisible(CaFile, office && txt_[Tls]->text() == TlsWords.value(2));
  form_->setRowVisible(Programs, !office);
}

// Reads the boxes into a new entry without storing it. For the own server it returns early, so
// text left in the hidden office boxes does not reach the entry.
ServerSettingsEntry frmServerName::typedSettings() const {
  ServerSettingsEntry entry;
  basekit::ServerSettings& settings = entry.server;
  settings.useSqlExpress = txt_[ServerKind]->text() == ThisComputer;
  if (settings.useSqlExpress) {
    settings.serverName = clsDbServer::LocalServerName();
    settings.providerName = txt_[Programs]->text().trimmed();
    return entry;
  }
  // Joins host and port: "db1" and "5433" give "db1:5433", and an empty port gives "db1" alone. An
  // empty host gives an empty name whatever the port says, which is how the prefilled standby port
  // does not make a standby by itself.
  const auto serverName = [this](int hostBox, int portBox) {
    const QString host = txt_[hostBox]->text().trimmed();
    const QString port = txt_[portBox]->text().trimmed();
    return host.isEmpty() || port.isEmpty() ? host : host + u':' + port;
  };
  settings.serverName = serverName(Host, Port);
  settings.standbyName = serverName(StandbyHost, StandbyPort);
  settings.reportsFromStandby = txt_[ReportsFromStandby]->text() == Yes;
  settings.userName = txt_[User]->text().trimmed();
  // A word not in the list gives -1, which max raises to 0, the place of "Off".
  settings.tls = static_cast<basekit::TlsMode>(std::max<qsizetype>(0, TlsWords.indexOf(txt_[Tls]->text())));
  settings.caFile = txt_[CaFile]->text().trimmed();
  // Not trimmed like the other boxes, since spaces can belong to a password.
  entry.password = txt_[Password]->text();
  return entry;
}

void frmServerName::Test() {
  // Tries what is typed now, saved or not, and leaves the screen open with its boxes unchanged.
  const ServerSettingsTest outcome = testServerSettings(typedSettings());
  clsUtility::ShowMessage(outcome.text, outcome.works ? 1 : 7);
}

void frmServerName::Ok() {
  // The answer is a refusal text, empty when the settings were kept. After a refusal the screen
  // stays open with everything typed, back at the first choice.
  const QString refusal = keepServerSettings(typedSettings());
  if (!refusal.isEmpty()) {
    clsUtility::ShowMessage(refusal, 7);
    txt_[ServerKind]->setFocus();
    return;
  }
  gMenu->LoadMenu(0, false);
  closeScreen(this);
}

void frmServerName::chooseCaFile() {
  // The file dialog starts in the folder of the certificate now in the box. An empty answer means
  // none was chosen, and the box keeps its text.
  const QString chosen = basekit::PromptService::current().openFile(
      {this, QStringLiteral("CA Certificate"), QFileInfo(txt_[CaFile]->text()).absolutePath(),
       QStringLiteral("Certificates (*.crt *.pem *.cer);;All files (*)")});
  if (!chosen.isEmpty()) txt_[CaFile]->setText(chosen);
  txt_[CaFile]->setFocus();
}

void frmServerName::askToClose() {
  basekit::closeAfterQuestion(this);
}

void frmServerName::onKeyDown(int& keyCode, int) {
  if (keyCode == vorn::KeyCode::Esc) {
    // Zeroed before the question is asked, so the same Esc is not handled again elsewhere.
    keyCode = 0;
    askToClose();
  }
}
