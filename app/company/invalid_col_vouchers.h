#pragma once
// Loan payment and loan receipt vouchers that no loan or receipt points to any more: after the
// user agrees, they are deleted through the accounts engine and listed in
// "InvalidCollection.Txt" in the program folder. Errors are logged and shown, never raised.
#include <QString>

void DeleteInvalidColVoucher(const QString& Cnnstr);
