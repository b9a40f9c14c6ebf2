-- The one address row of each ledger that loan lists and reports show: the first of address
-- type 1, else the first of any type. Joining every address row would repeat a party's loans.
DROP VIEW IF EXISTS Vi_ColPartyAddress CASCADE;
CREATE VIEW Vi_ColPartyAddress AS
SELECT DISTINCT ON (A.Led_Sno) A.*
FROM AccLedger_Address A
ORDER BY A.Led_Sno, (A.AddressType <> 1), A.Address_Sno;
