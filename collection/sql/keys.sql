-- Primary keys, column defaults, the loan balance check and the relations of the loan tables.
-- Added after the data of an older database has moved in, so the server tests existing rows.
ALTER TABLE ColGroupMaster ADD CONSTRAINT PK_ColGroupMaster PRIMARY KEY (Group_Sno);
ALTER TABLE ColImportKey ADD CONSTRAINT PK_ColImportKey
  PRIMARY KEY (Imp_Source, Imp_Origin, Imp_RecordNo, Imp_Date, Imp_Digest, Imp_Occurrence);
ALTER TABLE ColLoanBranchSetup ADD CONSTRAINT PK_ColLoanBranchSetup PRIMARY KEY (Setup_Sno);
ALTER TABLE ColLoanPayment ADD CONSTRAINT PK_ColLoanPayment PRIMARY KEY (Loan_Sno);
ALTER TABLE ColLoanReceipt_Detail ADD CONSTRAINT PK_ColLoanReceipt_Detail PRIMARY KEY (Det_Sno);
ALTER TABLE ColLoanReceipt_Master ADD CONSTRAINT PK_ColLoanReceipt_Master PRIMARY KEY (Mas_Sno);
ALTER TABLE ColLoanSetup ADD CONSTRAINT PK_ColLoanSetup PRIMARY KEY (LoanSetup_Sno);
ALTER TABLE ColPartyMaster ADD CONSTRAINT PK_ColPartyMaster PRIMARY KEY (Party_Sno);

ALTER TABLE ColGroupMaster
  ALTER COLUMN Group_Code SET DEFAULT '',
  ALTER COLUMN Group_mCode SET DEFAULT '',
  ALTER COLUMN Group_Name SET DEFAULT '',
  ALTER COLUMN Group_mName SET DEFAULT '',
  ALTER COLUMN Group_PrintName SET DEFAULT '',
  ALTER COLUMN Group_Contact SET DEFAULT '',
  ALTER COLUMN Group_Address1 SET DEFAULT '',
  ALTER COLUMN Group_Address2 SET DEFAULT '',
  ALTER COLUMN Group_Address3 SET DEFAULT '',
  ALTER COLUMN Group_Address4 SET DEFAULT '',
  ALTER COLUMN Group_Address5 SET DEFAULT '',
  ALTER COLUMN Group_Phone SET DEFAULT '',
  ALTER COLUMN Group_IsMain SET DEFAULT false,
  ALTER COLUMN Group_Status SET DEFAULT 1;

ALTER TABLE ColLoanBranchSetup
  ALTER COLUMN Branch_Sno SET DEFAULT 1,
  ALTER COLUMN ImagePath SET DEFAULT '';

ALTER TABLE ColLoanPayment
  ALTER COLUMN Loan_SeriesSno SET DEFAULT 0,
  ALTER COLUMN Loan_Serial SET DEFAULT '',
  ALTER COLUMN Loan_Date SET DEFAULT 0,
  ALTER COLUMN Loan_EntryType SET DEFAULT 1,
  ALTER COLUMN Loan_LedType SET DEFAULT 1,
  ALTER COLUMN Loan_PartySno SET DEFAULT 0,
  ALTER COLUMN Loan_Remarks SET DEFAULT '',
  ALTER COLUMN Loan_Type SET DEFAULT 1,
  ALTER COLUMN Loan_ColnDay SET DEFAULT 0,
  ALTER COLUMN Loan_Amount SET DEFAULT 0,
  ALTER COLUMN Loan_Interest SET DEFAULT 0,
  ALTER COLUMN Loan_RcvdAmt SET DEFAULT 0,
  ALTER COLUMN Loan_RcptAmt SET DEFAULT 0,
  ALTER COLUMN Loan_DocChg SET DEFAULT 0,
  ALTER COLUMN Loan_PaidBy SET DEFAULT 0,
  ALTER COLUMN Loan_TotDues SET DEFAULT 0,
  ALTER COLUMN Loan_DueAmt SET DEFAULT 0,
  ALTER COLUMN Loan_DueStarts SET DEFAULT 0,
  ALTER COLUMN Loan_DueMature SET DEFAULT 0,
  ALTER COLUMN Loan_AgentSno SET DEFAULT 0,
  ALTER COLUMN Loan_VchSno SET DEFAULT 0,
  ALTER COLUMN Loan_Cancel SET DEFAULT false,
  ALTER COLUMN Loan_CRemarks SET DEFAULT '',
  ALTER COLUMN Loan_BranchSno SET DEFAULT 0,
  ALTER COLUMN User_Sno SET DEFAULT 1,
  ADD CONSTRAINT CK_ColLoanPayment
    CHECK (Loan_Amount + Loan_Interest - (Loan_RcvdAmt + Loan_RcptAmt) >= 0);

ALTER TABLE ColLoanReceipt_Detail
  ALTER COLUMN Rcpt_RefNo SET DEFAULT '',
  ALTER COLUMN Rcpt_Amount SET DEFAULT 0,
  ALTER COLUMN Rcpt_Default SET DEFAULT 0,
  ALTER COLUMN Rcpt_Less SET DEFAULT 0;

ALTER TABLE ColLoanReceipt_Master
  ALTER COLUMN Rcpt_SeriesSno SET DEFAULT 0,
  ALTER COLUMN Rcpt_Date SET DEFAULT 0,
  ALTER COLUMN Rcpt_AgentSno SET DEFAULT 0,
  ALTER COLUMN Rcpt_AreaSno SET DEFAULT 0,
  ALTER COLUMN Rcpt_ExcessAmt SET DEFAULT 0,
  ALTER COLUMN Rcpt_Total SET DEFAULT 0,
  ALTER COLUMN Rcpt_VchSno SET DEFAULT 0,
  ALTER COLUMN Rcpt_Cancel SET DEFAULT false,
  ALTER COLUMN Rcpt_CRemarks SET DEFAULT '',
  ALTER COLUMN Rcpt_UserSno SET DEFAULT 0,
  ALTER COLUMN Rcpt_BranchSno SET DEFAULT 0;

ALTER TABLE ColLoanSetup
  ALTER COLUMN AllowOpening SET DEFAULT false,
  ALTER COLUMN UseMultipleLoan SET DEFAULT false,
  ALTER COLUMN DefaultInterest SET DEFAULT 0,
  ALTER COLUMN DefaultDocChg SET DEFAULT 0,
  ALTER COLUMN CalcNippuAfterDaily SET DEFAULT 0,
  ALTER COLUMN CalcNippuAfterWeekly SET DEFAULT 0,
  ALTER COLUMN CalcNippuAfterMonthly SET DEFAULT 0,
  ALTER COLUMN CalcNippuAfterBiWeekly SET DEFAULT 0,
  ALTER COLUMN DueStartAsAdvance SET DEFAULT false,
  ALTER COLUMN LoanLedGrpSno SET DEFAULT 0,
  ALTER COLUMN InterestLedSno SET DEFAULT 1,
  ALTER COLUMN DocChgLedSno SET DEFAULT 1,
  ALTER COLUMN DefaultLedSno SET DEFAULT 1,
  ALTER COLUMN AddLessLedSno SET DEFAULT 1,
  ALTER COLUMN ExcessLedSno SET DEFAULT 1;

ALTER TABLE ColPartyMaster
  ALTER COLUMN Party_ID SET DEFAULT '',
  ALTER COLUMN Party_mID SET DEFAULT '',
  ALTER COLUMN Party_IndexPos SET DEFAULT 0,
  ALTER COLUMN Party_Grnt SET DEFAULT '',
  ALTER COLUMN Party_LedSno SET DEFAULT 0,
  ALTER COLUMN Party_BranchSno SET DEFAULT 0,
  ALTER COLUMN Party_ImgFile SET DEFAULT '',
  ALTER COLUMN Party_GroupSno SET DEFAULT 1,
  ALTER COLUMN User_Sno SET DEFAULT 1;

ALTER TABLE ColLoanBranchSetup
  ADD CONSTRAINT FK_ColLoanBranchSetup_GenBranch
    FOREIGN KEY (Branch_Sno) REFERENCES GenBranch (Branch_Sno);

ALTER TABLE ColLoanPayment
  ADD CONSTRAINT FK_ColLoanPayment_AccLedger_Master
    FOREIGN KEY (Loan_PaidBy) REFERENCES AccLedger_Master (Led_Sno),
  ADD CONSTRAINT FK_ColLoanPayment_AccLedger_Master1
    FOREIGN KEY (Loan_AgentSno) REFERENCES AccLedger_Master (Led_Sno),
  ADD CONSTRAINT FK_ColLoanPayment_AccVchSeries_Table
    FOREIGN KEY (Loan_SeriesSno) REFERENCES AccVchSeries_Table (Series_Sno),
  ADD CONSTRAINT FK_ColLoanPayment_ColPartyMaster
    FOREIGN KEY (Loan_PartySno) REFERENCES ColPartyMaster (Party_Sno),
  ADD CONSTRAINT FK_ColLoanPayment_GenBranch
    FOREIGN KEY (Loan_BranchSno) REFERENCES GenBranch (Branch_Sno),
  ADD CONSTRAINT FK_ColLoanPayment_GenUser_Table
    FOREIGN KEY (User_Sno) REFERENCES GenUser_Table (User_SNo);

ALTER TABLE ColLoanReceipt_Detail
  ADD CONSTRAINT FK_ColLoanReceipt_Detail_ColLoanPayment
    FOREIGN KEY (Loan_Sno) REFERENCES ColLoanPayment (Loan_Sno),
  ADD CONSTRAINT FK_ColLoanReceipt_Detail_ColLoanReceipt_Master
    FOREIGN KEY (Mas_Sno) REFERENCES ColLoanReceipt_Master (Mas_Sno);

ALTER TABLE ColLoanReceipt_Master
  ADD CONSTRAINT FK_ColLoanReceipt_Master_AccLedger_Master
    FOREIGN KEY (Rcpt_AgentSno) REFERENCES AccLedger_Master (Led_Sno),
  ADD CONSTRAINT FK_ColLoanReceipt_Master_AccVchSeries_Table
    FOREIGN KEY (Rcpt_SeriesSno) REFERENCES AccVchSeries_Table (Series_Sno),
  ADD CONSTRAINT FK_ColLoanReceipt_Master_AccVoucher_Master
    FOREIGN KEY (Rcpt_VchSno) REFERENCES AccVoucher_Master (Mas_Sno),
  ADD CONSTRAINT FK_ColLoanReceipt_Master_GenBranch
    FOREIGN KEY (Rcpt_BranchSno) REFERENCES GenBranch (Branch_Sno),
  ADD CONSTRAINT FK_ColLoanReceipt_Master_GenUser_Table
    FOREIGN KEY (Rcpt_UserSno) REFERENCES GenUser_Table (User_SNo);

ALTER TABLE ColLoanSetup
  ADD CONSTRAINT FK_ColLoanSetup_AccLedger_Master_Al
    FOREIGN KEY (AddLessLedSno) REFERENCES AccLedger_Master (Led_Sno),
  ADD CONSTRAINT FK_ColLoanSetup_AccLedger_Master_Dc
    FOREIGN KEY (DocChgLedSno) REFERENCES AccLedger_Master (Led_Sno),
  ADD CONSTRAINT FK_ColLoanSetup_AccLedger_Master_Df
    FOREIGN KEY (DefaultLedSno) REFERENCES AccLedger_Master (Led_Sno),
  ADD CONSTRAINT FK_ColLoanSetup_AccLedger_Master_Ex
    FOREIGN KEY (ExcessLedSno) REFERENCES AccLedger_Master (Led_Sno),
  ADD CONSTRAINT FK_ColLoanSetup_AccLedger_Master_In
    FOREIGN KEY (InterestLedSno) REFERENCES AccLedger_Master (Led_Sno),
  ADD CONSTRAINT FK_ColLoanSetup_AccLedGrp_Master
    FOREIGN KEY (LoanLedGrpSno) REFERENCES AccLedGrp_Master (Led_GrpSno);

ALTER TABLE ColPartyMaster
  ADD CONSTRAINT FK_ColPartyMaster_AccLedger_Master
    FOREIGN KEY (Party_LedSno) REFERENCES AccLedger_Master (Led_Sno),
  ADD CONSTRAINT FK_ColPartyMaster_ColGroupMaster
    FOREIGN KEY (Party_GroupSno) REFERENCES ColGroupMaster (Group_Sno),
  ADD CONSTRAINT FK_ColPartyMaster_GenBranch
    FOREIGN KEY (Party_BranchSno) REFERENCES GenBranch (Branch_Sno),
  ADD CONSTRAINT FK_ColPartyMaster_GenUser_Table
    FOREIGN KEY (User_Sno) REFERENCES GenUser_Table (User_SNo);

-- Look-ups the reports and drill-downs need: a loan's receipt lines, a receipt's lines,
-- receipts by day and a party's loans. Without them every per-loan sum scans all lines.
CREATE INDEX IX_ColLoanReceipt_Detail_Loan ON ColLoanReceipt_Detail (Loan_Sno);
CREATE INDEX IX_ColLoanReceipt_Detail_Mas ON ColLoanReceipt_Detail (Mas_Sno);
CREATE INDEX IX_ColLoanReceipt_Master_Date ON ColLoanReceipt_Master (Rcpt_Date);
CREATE INDEX IX_ColLoanPayment_Party ON ColLoanPayment (Loan_PartySno);
-- A receipt's import keys, which leave with it.
CREATE INDEX IX_ColImportKey_MasSno ON ColImportKey (Imp_MasSno) WHERE Imp_MasSno <> 0;

-- What the server knows of a loan's balance left (nothing left: closed). Without it the planner
-- takes closed loans for half a percent of the book and looks up each one's lines by index; the
-- loan analysis over a year of a large book took three times as long.
CREATE STATISTICS St_ColLoanPayment_Balance
  ON (Loan_Amount + Loan_Interest - Loan_RcvdAmt - Loan_RcptAmt) FROM ColLoanPayment;
