/*
 * Holds the names of the loan part's database objects in one table per kind and turns the table
 * asked for into relative resource paths. objectTexts picks the folder and the table by kind, and
 * paths keeps the table's order, so moving a name moves the moment its object is sent. Nothing is
 * opened here: a name that doesn't match its .sql resource shows up when the text is loaded, not
 * when the list is made.
 */
#include "loan_schema_objects.h"

namespace collection {
namespace {

// Views that others read come first: the party address every loan view joins, the parties
// with every address, then the loan view the receipt views and the New/Old views build on.
const char* const Views[] = {
    "Vi_ColPartyAddress",       "Vi_ColPartyMasterAllAddress", "Vi_ColLoanPayment",
    "Vi_ColClosedLoanList",     "Vi_ColLoanPaymentNew",        "Vi_ColLoanPaymentOld",
    "Vi_ColLoanReceiptDetail",  "Vi_ColLoanReceiptDetail1",    "Vi_ColLoanReceiptMaster",
    "Vi_ColLoanSetup",          "Vi_ColPartyMaster",           "Vi_LoanwiseAmtReceived",
};

// The schema test counts these thirteen in the database by their udf_ prefix, so a name added or
// removed here changes the number expected there.
const char* const Functions[] = {
    "Udf_CalcPendDue",        "Udf_ColBusinessStatus", "Udf_ColClosedPerMonth", "Udf_ColImportKeysStored",
    "Udf_ColLoanBalance",     "Udf_ColLoanLookup",      "Udf_ColLoanPendingList", "Udf_ColLoanSummary",
    "Udf_ColStoredCollections", "Udf_NtoD",             "Udf_PartyLoanList",      "Udf_CollectionListLoans",
    "Udf_ColLoanPendingLoans",
};

// A text placed in the procedures folder is not picked up by itself; it needs its name here to be
// among the paths returned.
const char* const Procedures[] = {
    "Stp_ColBusinessStatus",
    "Stp_ColGroupDisplay",
    "Stp_ColGroupMasterDelete",
    "Stp_ColGroupMasterDisplay",
    "Stp_ColGroupMasterInsert",
    "Stp_ColGroupSelectionList",
    "Stp_ColImportKeyInsert",
    "Stp_ColIndexPosInsert",
    "Stp_CollectionList",
    "Stp_ColLiveLoanReceiptList",
    "Stp_ColLoanAnalysis",
    "Stp_ColLoanAnalysis1",
    "Stp_ColLoanBranchSetupInsert",
    "Stp_ColLoanClosedList",
    "Stp_ColLoanNonPaidList",
    "Stp_ColLoanPartySelectionList",
    "Stp_ColLoanPaymentAlter",
    "Stp_ColLoanPaymentDelete",
    "Stp_ColLoanPaymentDisplay",
    "Stp_ColLoanPaymentDisplayNew",
    "Stp_ColLoanPaymentDisplayOld",
    "Stp_ColLoanPaymentInsert",
    "Stp_ColLoanPendingDetails",
    "Stp_ColLoanReceiptAlter",
    "Stp_ColLoanReceiptCancel",
    "Stp_ColLoanReceiptDetailDelete",
    "Stp_ColLoanReceiptDetailInsert",
    "Stp_ColLoanReceiptDisplayDetail",
    "Stp_ColLoanReceiptDisplayNormal",
    "Stp_ColLoanReceiptInsert",
    "Stp_ColLoanSetupDisplay",
    "Stp_ColLoanSetupInsert",
    "Stp_ColLoanSummary",
    "Stp_ColPartyAnalysis",
    "Stp_ColPartyHistory",
    "Stp_ColPartyImageFileOwner",
    "Stp_ColPartyLoanSelectionList",
    "Stp_ColPartyMasterDelete",
    "Stp_ColPartyMasterDisplay",
    "Stp_ColPartyMasterInsert",
    "Stp_ColPartySelectionList",
    "Stp_ExportLoans",
    "Stp_GetGroupSno",
    "Stp_GetLoanDetails",
    "Stp_GetLoanSno",
    "Stp_GetPartyLoanList",
    "Stp_GetPartyLoanList1",
    "Stp_GetPartySno",
    "Stp_IsDuplicateGroup",
    "Stp_IsDuplicateLoanSerial",
    "Stp_RemoveInvalidRcptVouchers",
    "Stp_ResetPartyIndexPos",
};

const char* const Triggers[] = {"Tr_UpdateRcptAmount", "Tr_UpdateLastRcptDate"};

// N is deduced from the array passed, so a table can grow without a count kept beside it.
template <size_t N>
QStringList paths(const char* folder, const char* const (&names)[N]) {
  QStringList result;
  for (const char* name : names) {
    // With "views" and "Vi_ColLoanSetup" this gives views/Vi_ColLoanSetup.sql.
    result << QStringLiteral("%1/%2.sql").arg(QLatin1String(folder), QLatin1String(name));
  }
  return result;
}

}  // namespace

QStringList objectTexts(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::View: return paths("views", Views);
    case ObjectKind::Function: return paths("functions", Functions);
    case ObjectKind::Procedure: return paths("procedures", Procedures);
    case ObjectKind::Trigger: return paths("triggers", Triggers);
  }
  // Reached when kind holds a value outside the enumeration; the empty list leaves the caller with
  // nothing to send.
  return {};
}

}  // namespace collection
