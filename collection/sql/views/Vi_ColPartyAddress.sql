-- The one address row of each ledger that loan lists and reports show: the first of address
-- type 1, else the first of any type. Joining every address row would repeat a party's loans.
-- Written as "no better row of the same ledger" rather than DISTINCT ON, so the server can look
-- up one party's addresses by ledger instead of sorting them all.
DROP VIEW IF EXISTS Vi_ColPartyAddress CASCADE;
CREATE VIEW Vi_ColPartyAddress AS
SELECT A.*
FROM AccLedger_Address A
WHERE NOT EXISTS (
  SELECT 1 FROM AccLedger_Address B
  WHERE B.Led_Sno = A.Led_Sno
    AND ((B.AddressType <> 1) < (A.AddressType <> 1)
         OR ((B.AddressType <> 1) = (A.AddressType <> 1) AND B.Address_Sno < A.Address_Sno)));
