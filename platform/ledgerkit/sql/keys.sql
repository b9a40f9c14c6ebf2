-- Keys and indexes of the accounts tables; everything is dropped first so the step can run again.
ALTER TABLE AccBillBreak_Detail DROP CONSTRAINT IF EXISTS FK_AccBillBreak_Detail_AccVoucher_Master;
ALTER TABLE AccBillBreak_Detail DROP CONSTRAINT IF EXISTS FK_AccBillBreak_Detail_AccVoucher_Detail;
ALTER TABLE AccBillBreak_Detail DROP CONSTRAINT IF EXISTS FK_AccBillBreak_Detail_AccLedger_Master;
ALTER TABLE AccVoucher_Detail DROP CONSTRAINT IF EXISTS FK_AccVoucher_Detail_AccVoucher_Master;
ALTER TABLE AccVoucher_Detail DROP CONSTRAINT IF EXISTS FK_AccVoucher_Detail_AccLedger_Master;
ALTER TABLE AccVoucher_Master DROP CONSTRAINT IF EXISTS FK_AccVoucher_Master_AccVchType_Master;
ALTER TABLE AccVoucher_Master DROP CONSTRAINT IF EXISTS FK_AccVoucher_Master_AccVchSeries_Table;
ALTER TABLE AccVoucher_Master DROP CONSTRAINT IF EXISTS FK_AccVoucher_Master_GenUser_Table;
ALTER TABLE AccVchSeries_Table DROP CONSTRAINT IF EXISTS FK_AccVchSeries_Table_AccVchType_Master;
ALTER TABLE AccVchSeries_Table DROP CONSTRAINT IF EXISTS FK_AccVchSeries_Table_GenBranch;
ALTER TABLE AccLedger_Branch DROP CONSTRAINT IF EXISTS FK_AccLedger_Branch_AccLedger_Master;
ALTER TABLE AccLedger_Branch DROP CONSTRAINT IF EXISTS FK_AccLedger_Branch_GenBranch;
ALTER TABLE AccLedger_Address DROP CONSTRAINT IF EXISTS FK_AccLedger_Address_AccLedger_Master;
ALTER TABLE AccLedger_Address DROP CONSTRAINT IF EXISTS FK_AccLedger_Address_AccArea_Master;
ALTER TABLE AccLedger_Master DROP CONSTRAINT IF EXISTS FK_AccLedger_Master_AccLedGrp_Master;
ALTER TABLE AccArea_Master DROP CONSTRAINT IF EXISTS FK_AccArea_Master_GenBranch;

ALTER TABLE AccLedGrp_Master DROP CONSTRAINT IF EXISTS UQ_AccLedGrp_Master_mName;
ALTER TABLE AccLedger_Master DROP CONSTRAINT IF EXISTS UQ_AccLedger_Master_mName;
ALTER TABLE AccArea_Master DROP CONSTRAINT IF EXISTS UQ_AccArea_Master_mName;
ALTER TABLE AccVchSeries_Table DROP CONSTRAINT IF EXISTS UQ_AccVchSeries_Table_mName;
ALTER TABLE AccVoucher_Detail DROP CONSTRAINT IF EXISTS UQ_AccVoucher_Detail_RowNo;

ALTER TABLE AccLedGrp_Master DROP CONSTRAINT IF EXISTS PK_AccLedGrp_Master;
ALTER TABLE AccLedger_Master DROP CONSTRAINT IF EXISTS PK_AccLedger_Master;
ALTER TABLE AccLedger_Address DROP CONSTRAINT IF EXISTS PK_AccLedger_Address;
ALTER TABLE AccLedger_Branch DROP CONSTRAINT IF EXISTS PK_AccLedger_Branch;
ALTER TABLE AccArea_Master DROP CONSTRAINT IF EXISTS PK_AccArea_Master;
ALTER TABLE AccVchType_Master DROP CONSTRAINT IF EXISTS PK_AccVchType_Master;
ALTER TABLE AccVchSeries_Table DROP CONSTRAINT IF EXISTS PK_AccVchSeries_Table;
ALTER TABLE AccVoucher_Master DROP CONSTRAINT IF EXISTS PK_AccVoucher_Master;
ALTER TABLE AccVoucher_Detail DROP CONSTRAINT IF EXISTS PK_AccVoucher_Detail;
ALTER TABLE AccBillBreak_Detail DROP CONSTRAINT IF EXISTS PK_AccBillBreak_Detail;
ALTER TABLE AccSetup_Table DROP CONSTRAINT IF EXISTS PK_AccSetup_Table;

DROP INDEX IF EXISTS IX_AccVoucher_Detail_Led_Sno;
DROP INDEX IF EXISTS IX_AccVoucher_Master_Vch_Date;
DROP INDEX IF EXISTS IX_AccVoucher_Master_Series_Num;
DROP INDEX IF EXISTS IX_AccVoucher_Master_Series_No;
DROP INDEX IF EXISTS IX_AccBillBreak_Detail_Led_Ref;
DROP INDEX IF EXISTS IX_AccBillBreak_Detail_Mas_Sno;
DROP INDEX IF EXISTS IX_AccBillBreak_Detail_VchDet_Sno;
DROP INDEX IF EXISTS IX_AccLedger_Address_Led_Sno;
DROP INDEX IF EXISTS IX_AccVoucher_Master_Opening;
DROP INDEX IF EXISTS IX_AccLedger_Master_GrpSno;
DROP STATISTICS IF EXISTS St_AccBillBreak_Detail_Bill;

ALTER TABLE AccLedGrp_Master ADD CONSTRAINT PK_AccLedGrp_Master PRIMARY KEY (Led_GrpSno);
ALTER TABLE AccLedger_Master ADD CONSTRAINT PK_AccLedger_Master PRIMARY KEY (Led_Sno);
ALTER TABLE AccLedger_Address ADD CONSTRAINT PK_AccLedger_Address PRIMARY KEY (Address_Sno);
ALTER TABLE AccLedger_Branch ADD CONSTRAINT PK_AccLedger_Branch PRIMARY KEY (Led_Sno, Branch_Sno);
ALTER TABLE AccArea_Master ADD CONSTRAINT PK_AccArea_Master PRIMARY KEY (Area_Sno);
ALTER TABLE AccVchType_Master ADD CONSTRAINT PK_AccVchType_Master PRIMARY KEY (VchType_Sno);
ALTER TABLE AccVchSeries_Table ADD CONSTRAINT PK_AccVchSeries_Table PRIMARY KEY (Series_Sno);
ALTER TABLE AccVoucher_Master ADD CONSTRAINT PK_AccVoucher_Master PRIMARY KEY (Mas_Sno);
ALTER TABLE AccVoucher_Detail ADD CONSTRAINT PK_AccVoucher_Detail PRIMARY KEY (Det_Sno);
ALTER TABLE AccBillBreak_Detail ADD CONSTRAINT PK_AccBillBreak_Detail PRIMARY KEY (Bill_Sno);
ALTER TABLE AccSetup_Table ADD CONSTRAINT PK_AccSetup_Table PRIMARY KEY (Setup_Sno);

-- The unique keys of the masters' names are laid by the builder with the rows that already
-- share one left out (db::layUniqueKeys).
ALTER TABLE AccVoucher_Detail ADD CONSTRAINT UQ_AccVoucher_Detail_RowNo UNIQUE (Mas_Sno, RowNo);

ALTER TABLE AccLedger_Master ADD CONSTRAINT FK_AccLedger_Master_AccLedGrp_Master
  FOREIGN KEY (Led_GrpSno) REFERENCES AccLedGrp_Master (Led_GrpSno);
ALTER TABLE AccLedger_Address ADD CONSTRAINT FK_AccLedger_Address_AccLedger_Master
  FOREIGN KEY (Led_Sno) REFERENCES AccLedger_Master (Led_Sno) ON DELETE CASCADE;
ALTER TABLE AccLedger_Address ADD CONSTRAINT FK_AccLedger_Address_AccArea_Master
  FOREIGN KEY (Area_Sno) REFERENCES AccArea_Master (Area_Sno);
ALTER TABLE AccLedger_Branch ADD CONSTRAINT FK_AccLedger_Branch_AccLedger_Master
  FOREIGN KEY (Led_Sno) REFERENCES AccLedger_Master (Led_Sno) ON DELETE CASCADE;
ALTER TABLE AccVchSeries_Table ADD CONSTRAINT FK_AccVchSeries_Table_AccVchType_Master
  FOREIGN KEY (VchType_Sno) REFERENCES AccVchType_Master (VchType_Sno);
ALTER TABLE AccVoucher_Master ADD CONSTRAINT FK_AccVoucher_Master_AccVchType_Master
  FOREIGN KEY (VchType_Sno) REFERENCES AccVchType_Master (VchType_Sno);
ALTER TABLE AccVoucher_Master ADD CONSTRAINT FK_AccVoucher_Master_AccVchSeries_Table
  FOREIGN KEY (Series_Sno) REFERENCES AccVchSeries_Table (Series_Sno);
ALTER TABLE AccVoucher_Detail ADD CONSTRAINT FK_AccVoucher_Detail_AccVoucher_Master
  FOREIGN KEY (Mas_Sno) REFERENCES AccVoucher_Master (Mas_Sno) ON DELETE CASCADE;
ALTER TABLE AccVoucher_Detail ADD CONSTRAINT FK_AccVoucher_Detail_AccLedger_Master
  FOREIGN KEY (Led_Sno) REFERENCES AccLedger_Master (Led_Sno);
ALTER TABLE AccBillBreak_Detail ADD CONSTRAINT FK_AccBillBreak_Detail_AccVoucher_Master
  FOREIGN KEY (Mas_Sno) REFERENCES AccVoucher_Master (Mas_Sno) ON DELETE CASCADE;
ALTER TABLE AccBillBreak_Detail ADD CONSTRAINT FK_AccBillBreak_Detail_AccVoucher_Detail
  FOREIGN KEY (VchDet_Sno) REFERENCES AccVoucher_Detail (Det_Sno) ON DELETE CASCADE;
ALTER TABLE AccBillBreak_Detail ADD CONSTRAINT FK_AccBillBreak_Detail_AccLedger_Master
  FOREIGN KEY (Led_Sno) REFERENCES AccLedger_Master (Led_Sno);

ALTER TABLE AccArea_Master ADD CONSTRAINT FK_AccArea_Master_GenBranch
  FOREIGN KEY (Branch_Sno) REFERENCES GenBranch (Branch_Sno);
ALTER TABLE AccLedger_Branch ADD CONSTRAINT FK_AccLedger_Branch_GenBranch
  FOREIGN KEY (Branch_Sno) REFERENCES GenBranch (Branch_Sno);
ALTER TABLE AccVchSeries_Table ADD CONSTRAINT FK_AccVchSeries_Table_GenBranch
  FOREIGN KEY (Branch_Sno) REFERENCES GenBranch (Branch_Sno);
ALTER TABLE AccVoucher_Master ADD CONSTRAINT FK_AccVoucher_Master_GenUser_Table
  FOREIGN KEY (User_Sno) REFERENCES GenUser_Table (User_SNo);

-- A ledger's lines of a few vouchers (an opening's edge month) found by ledger and voucher.
CREATE INDEX IX_AccVoucher_Detail_Led_Sno ON AccVoucher_Detail (Led_Sno, Mas_Sno);
CREATE INDEX IX_AccVoucher_Master_Vch_Date ON AccVoucher_Master (Vch_Date);
CREATE INDEX IX_AccVoucher_Master_Series_Num ON AccVoucher_Master (Series_Sno, Vch_Num);
-- A number looked up in its series as typed (posting under a Manual or Semi series, the
-- duplicate test of voucher entry): without it every save read the whole series.
CREATE INDEX IX_AccVoucher_Master_Series_No ON AccVoucher_Master (Series_Sno, upper(btrim(Vch_No)));
CREATE INDEX IX_AccBillBreak_Detail_Led_Ref ON AccBillBreak_Detail (Led_Sno, Ref_Sno);
-- A voucher's bills and a line's, which its alteration and deletion remove (the keys cascade):
-- without them every alteration read all of a large book's bill rows (0.64 s for 3.8 million),
-- and every line removed read them again.
CREATE INDEX IX_AccBillBreak_Detail_Mas_Sno ON AccBillBreak_Detail (Mas_Sno);
CREATE INDEX IX_AccBillBreak_Detail_VchDet_Sno ON AccBillBreak_Detail (VchDet_Sno);
-- A ledger's addresses: the loan reports' one-address choice looks them up per party.
CREATE INDEX IX_AccLedger_Address_Led_Sno ON AccLedger_Address (Led_Sno);
-- The opening vouchers, few among many: the ledger export sums their lines.
CREATE INDEX IX_AccVoucher_Master_Opening ON AccVoucher_Master (VchType_Sno) WHERE VchType_Sno = 8;
-- The ledgers of a few groups (the nominal set every balance checks its lines against): without
-- it each look-up read all 50,000 ledgers of a large book (7.6 ms against 0.3 ms). By name within
-- the group, so the statements' tree takes the ledgers in its order (a sort of 120 ms of 50,000
-- names on the large book).
CREATE INDEX IX_AccLedger_Master_GrpSno ON AccLedger_Master (Led_GrpSno, Led_Name, Led_Sno);
-- How many bills the bill rows hold (a ledger's reference bills and its On Account rows). Without
-- it the planner multiplies the keys' counts, expects a group for every other bill row, and sorts
-- all of a large book's rows to total them by bill (2.2 s) instead of hashing them (1.2 s).
CREATE STATISTICS St_AccBillBreak_Detail_Bill (ndistinct)
  ON Led_Sno, Ref_Sno, AdjNo, (CASE WHEN AdjNo = 0 THEN 1 ELSE Ref_Sno END) FROM AccBillBreak_Detail;
