/*
 * Runs the stored procedures that save, load, list and delete security types against a scratch
 * company database, and checks both what they answer and what they leave in the tables. A test
 * builds a list of rights, turns it into an XML document and saves it together with its type in
 * one call, then reads the rights back through the load procedure and compares the two lists. A
 * refused save answers 0 and leaves its reason in the command's error text, so the tests look at
 * both. The tables start without types or rights, which makes the row counts exact totals.
 */
#include <gtest/gtest.h>

#include <QXmlStreamWriter>
#include "Command.h"
#include "GeneralSchemaDatabase.h"
#include "clsUtility.h"

using db::Command;
using db::Value;
using schematest::GeneralSchemaDatabase;

namespace {

struct Right {
  QString key;
  bool allowed;
};

// n rights, every third refused, named like the menu keys.
std::vector<Right> menuRights(int n) {
  std::vector<Right> rights;
  for (int i = 0; i < n; ++i) {
    // The number runs down while i runs up, so name order is the reverse of document order and a
    // load sorted by name could not pass for the stored order. For n = 3 the list is
    // mMenu003_Item_Cre refused, then mMenu002_Item_Cre and mMenu001_Item_Cre allowed.
    rights.push_back({QStringLiteral("mMenu%1_Item_Cre").arg(n - i, 3, 10, QLatin1Char('0')), i % 3 != 0});
  }
  return rights;
}

// Writes one ROW per right, in list order, under a single ROOT. The flag goes out as 1 or 0; the
// bad-document test shows that 2 is refused.
QString rightsDocument(const std::vector<Right>& rights) {
  QString text;
  QXmlStreamWriter xml(&text);
  xml.writeStartElement("ROOT");
  for (const Right& right : rights) {
    xml.writeStartElement("ROW");
    xml.writeAttribute("Rights_Name", right.key);
    xml.writeAttribute("Rights_mName", clsUtility::KeyText(right.key));
    xml.writeAttribute("HasRights", right.allowed ? "1" : "0");
    xml.writeEndElement();
  }
  xml.writeEndElement();
  return text;
}

class SecurityTypeProcedures : public ::testing::Test {
protected:
  // A sno of 0 adds a type, another value alters the type of that number. The answer is the type's
  // number, or 0 when the procedure refuses, with the reason kept in error.
  int saveType(int sno, const QString& name, int level, const QString& document) {
    Command command(database.cnn());
    const int result = command.executeValue(
        "Stp_GenSecurityTypeInsert", {Value::integer(sno), Value::text(name),
                                      Value::text(clsUtility::KeyText(name)), Value::tinyInt(level),
                                      Value::text(document)});
    error = command.SQLError();
    return result;
  }
  // The rights of a type in the order they were stored.
  std::vector<Right> storedRights(int type) {
    Command command(database.cnn());
    auto rows = command.executeRecordset("Stp_GenSecurityTypeLoad", {Value::integer(type)});
    std::vector<Right> rights;
    // A failed load gives an empty list, which shows up as a mismatch wherever rights are
    // expected.
    if (!rows) return rights;
    // The comparison with the saved list is by position, so the rows must be put in the order of
    // their numbers first.
    rows->setSort("Rights_Sno");
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      rights.push_back({rows->Fields("Rights_Name").toText(), rows->Fields("HasRights").toBool()});
    }
    return rights;
  }
  // Joins name and level, as in Clerk/1, so one comparison covers both columns that an alteration
  // changes.
  QString typeRow(int type) {
    return database.query("SELECT Security_Name || '/' || AccessLevel FROM GenSecurity_Type WHERE Security_Sno = $1",
                          {Value::integer(type)}).cell(0, 0).toString();
  }

  GeneralSchemaDatabase database;
  // Set by saveType alone. A test that runs its own Command has to read that command's SQLError().
  QString error;
};

// EXPECT_EQ on two vectors of Right compares their elements with this operator. It is found
// through the namespace of Right, so the two must stay in the same one.
bool operator==(const Right& a, const Right& b) { return a.key == b.key && a.allowed == b.allowed; }

TEST_F(SecurityTypeProcedures, RightsRoundTripInDocumentOrder) {
  for (int n : {86, 112}) {
    SCOPED_TRACE(n);
    const auto rights = menuRights(n);
    const int type = saveType(0, QStringLiteral("Clerk %1").arg(n), 1, rightsDocument(rights));
    ASSERT_GT(type, 0) << error.toStdString();
    EXPECT_EQ(storedRights(type), rights);
    // Saved again unchanged, the rights come back the same.
    EXPECT_EQ(saveType(type, QStringLiteral("Clerk %1").arg(n), 1, rightsDocument(rights)), type);
    EXPECT_EQ(storedRights(type), rights);
  }
  // Both types were saved twice. Had the second save added rights instead of replacing them, the
  // count would be 396, not 198.
  EXPECT_EQ(database.count("GenRights_Table"), 86 + 112);
}

TEST_F(SecurityTypeProcedures, AlterationReplacesOnlyItsOwnRights) {
  const int clerk = saveType(0, "Clerk", 1, rightsDocument(menuRights(5)));
  // Both types hold the keys mMenu001_Item_Cre to mMenu004_Item_Cre, so a replacement that went by
  // key and not by type would damage the manager's rights.
  const int manager = saveType(0, "Manager", 0, rightsDocument(menuRights(4)));
  const std::vector<Right> fewer = {{"mEntry", true}, {"CurrentCash", false}};
  EXPECT_EQ(saveType(clerk, "Senior Clerk", 0, rightsDocument(fewer)), clerk);
  EXPECT_EQ(storedRights(clerk), fewer);
  EXPECT_EQ(storedRights(manager), menuRights(4));
  EXPECT_EQ(typeRow(clerk), "Senior Clerk/0");
}

TEST_F(SecurityTypeProcedures, BadDocumentStoresNothingAndKeepsTheOldRights) {
  const auto rights = menuRights(6);
  const int type = saveType(0, "Clerk", 1, rightsDocument(rights));
  // Each document is tried twice: as an alteration of the stored type and as a new type.
  const QString cases[] = {
      "<ROOT><ROW Rights_Name=\"mEntry\"",                                        // not XML
      "<ROOT><ROW Rights_mName=\"MENTRY\" HasRights=\"1\"/></ROOT>",               // no key
      "<ROOT><ROW Rights_Name=\"mEntry\" Rights_mName=\"MENTRY\"/></ROOT>",        // no flag
      "<ROOT><ROW Rights_Name=\"mEntry\" Rights_mName=\"MENTRY\" HasRights=\"2\"/></ROOT>",
      "",
  };
  for (const QString& document : cases) {
    SCOPED_TRACE(document.toStdString());
    // The name and level are changed along with the bad document, so the row must still read
    // Clerk/1: the type and its rights are stored together or not at all.
    EXPECT_EQ(saveType(type, "Renamed", 0, document), 0);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(typeRow(type), "Clerk/1");
    EXPECT_EQ(storedRights(type), rights);
    EXPECT_EQ(saveType(0, "New Type", 0, document), 0);
    EXPECT_EQ(database.count("GenSecurity_Type"), 1);
  }
}

TEST_F(SecurityTypeProcedures, TypeWithoutRightsAndUnknownAttributes) {
  const int empty = saveType(0, "Viewer", 1, "<ROOT/>");
  ASSERT_GT(empty, 0);
  EXPECT_TRUE(storedRights(empty).empty());
  // The unknown attribute, the child inside the ROW and the foreign element beside it are passed
  // over; the one proper ROW still yields its right.
  const int extra = saveType(0, "Extra", 1,
                             "<ROOT><ROW Rights_Name=\"mEntry\" Rights_mName=\"MENTRY\" HasRights=\"1\" "
                             "Other=\"x\"><Child/></ROW><Other/></ROOT>");
  EXPECT_EQ(storedRights(extra), std::vector<Right>({{"mEntry", true}}));
}

TEST_F(SecurityTypeProcedures, AlteringATypeThatDoesNotExistIsRefused) {
  EXPECT_EQ(saveType(5, "Ghost", 1, "<ROOT/>"), 0);
  EXPECT_EQ(error, "No Security Type Found..");
  Command command(database.cnn());
  // Nothing has been saved at this point, so there is no rights row 9 to alter.
  EXPECT_EQ(command.executeValue("Stp_GenRightsTableInsert",
                                 {Value::integer(9), Value::text("mEntry"), Value::text("MENTRY"),
                                  Value::boolean(true), Value::integer(1)}),
            0);
  EXPECT_EQ(command.SQLError(), "No Rights Found..");
}

TEST_F(SecurityTypeProcedures, DuplicateTestMakesNoExceptionForTheTypeItself) {
  saveType(0, "Clerk", 1, "<ROOT/>");
  Command command(database.cnn());
  // The procedure receives a match name and no type number, so it cannot leave out the type being
  // altered. Its answer is 0 for a free name as well as a taken one; the error text alone tells
  // them apart.
  EXPECT_EQ(command.executeValue("Stp_IsDuplicateSecurityType", {Value::text("CLERK")}), 0);
  EXPECT_EQ(command.SQLError(), "Already Exists..");
  EXPECT_EQ(command.executeValue("Stp_IsDuplicateSecurityType", {Value::text("MANAGER")}), 0);
  EXPECT_EQ(command.SQLError(), "");
}

TEST_F(SecurityTypeProcedures, DeleteIsRefusedWhileAnyUserHasTheType) {
  const int clerk = saveType(0, "Clerk", 1, rightsDocument(menuRights(3)));
  const int spare = saveType(0, "Spare", 1, rightsDocument(menuRights(2)));
  database.exec("INSERT INTO GenBranch (Branch_Name) VALUES ('Main')");
  // The user has status 2, so the refusal does not depend on the user being active.
  database.exec(QStringLiteral("INSERT INTO GenUser_Table (User_Name, User_Status, Security_Sno) VALUES ('Ravi', 2, %1)").arg(clerk));
  Command command(database.cnn());
  EXPECT_EQ(command.executeValue("Stp_GenSecurityTypeDelete", {Value::integer(clerk)}), 0);
  EXPECT_EQ(command.SQLError(), "Having Transaction..");
  EXPECT_EQ(storedRights(clerk).size(), 3u);
  EXPECT_EQ(command.executeValue("Stp_GenSecurityTypeDelete", {Value::integer(spare)}), 1);
  EXPECT_EQ(database.count("GenSecurity_Type"), 1);
  // Of the 3 + 2 rights saved, the spare type's two went with it and the clerk's three remain.
  EXPECT_EQ(database.count("GenRights_Table"), 3);
}

TEST_F(SecurityTypeProcedures, ListsReturnTheirColumnsInOrder) {
  saveType(0, "Manager", 0, rightsDocument(menuRights(2)));
  saveType(0, "Clerk", 1, "<ROOT/>");
  // The names are in lower case because PostgreSQL folds unquoted identifiers. The two rows
  // expected from the load match Manager's two rights, Clerk having none.
  const struct {
    QString procedure;
    QStringList columns;
    int rows;
  } cases[] = {
      {"Stp_GenSecurityTypeDisplay", {"security_sno", "security_name", "security_mname", "accesslevel"}, 2},
      {"Stp_SecTypeSelectionList", {"security_mname", "security_name", "security_sno", "accesslevel"}, 2},
      {"Stp_GenSecurityTypeLoad",
       {"security_sno", "security_name", "security_mname", "accesslevel", "rights_sno", "rights_name",
        "rights_mname", "hasrights", "rights_security_sno"},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.procedure.toStdString());
    Command command(database.cnn());
    auto rows = command.executeRecordset(c.procedure, {});
    ASSERT_TRUE(rows) << command.SQLError().toStdString();
    QStringList columns;
    for (int i = 0; i < rows->fieldCount(); ++i) columns << rows->fieldInfo(i).name;
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(rows->RecordCount(), c.rows);
  }
  Command command(database.cnn());
  auto picks = command.executeRecordset("Stp_SecTypeSelectionList", {});
  ASSERT_TRUE(picks);
  // Clerk was saved after Manager, so finding it first shows the list is not in saving order.
  EXPECT_EQ(picks->Fields("Security_Name").toText(), "Clerk") << "ordered by match name";
}

}  // namespace
