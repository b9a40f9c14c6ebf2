-- Parties with ledger, address, area and group: one row per party, with its main address
-- (Vi_ColPartyAddress), so lists never repeat a party.
DROP VIEW IF EXISTS Vi_ColPartyMaster CASCADE;
CREATE VIEW Vi_ColPartyMaster AS
SELECT V.*
FROM Vi_ColPartyMasterAllAddress V
JOIN Vi_ColPartyAddress PA ON PA.Address_Sno = V.Address_Sno;
