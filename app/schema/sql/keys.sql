-- Primary keys, column defaults, the template index and the relations among the general
-- tables. Safe to run again: a key that exists is kept, defaults are simply set again.

DO $$
DECLARE
  k record;
BEGIN
  FOR k IN
    SELECT * FROM (VALUES
      (1, 'GenBranch', 'PK_GenBranch', 'PRIMARY KEY (Branch_Sno)'),
      (2, 'GenRights_Table', 'PK_Rights_Table_Rights_sno', 'PRIMARY KEY (Rights_Sno)'),
      (3, 'GenSecurity_Type', 'PK_GenSecurityType', 'PRIMARY KEY (Security_Sno)'),
      (4, 'GenSetup', 'PK_GenSetup', 'PRIMARY KEY (GenSetup_Sno)'),
      (5, 'GenUser_Branch', 'PK_GenUser_Branch', 'PRIMARY KEY (Det_Sno)'),
      (6, 'GenUser_Table', 'PK_User_Table_User_SNo', 'PRIMARY KEY (User_SNo)'),
      (7, 'GenUser_Templates', 'PK_GenUser_Templates', 'PRIMARY KEY (Temp_Sno)'),
      (8, 'GenRights_Table', 'FK_GenRights_Table_GenSecurity_Type',
          'FOREIGN KEY (Security_Sno) REFERENCES GenSecurity_Type (Security_Sno)'),
      (9, 'GenUser_Branch', 'FK_GenUser_Branch_GenBranch',
          'FOREIGN KEY (Branch_Sno) REFERENCES GenBranch (Branch_Sno)'),
      (10, 'GenUser_Branch', 'FK_GenUser_Branch_GenUser_Table',
          'FOREIGN KEY (User_Sno) REFERENCES GenUser_Table (User_SNo)'),
      (11, 'GenUser_Table', 'FK_GenUser_Table_GenBranch',
          'FOREIGN KEY (Branch_Sno) REFERENCES GenBranch (Branch_Sno)'),
      (12, 'GenUser_Templates', 'FK_GenUser_Templates_GenUser_Table',
          'FOREIGN KEY (User_Sno) REFERENCES GenUser_Table (User_SNo)')
    ) AS v(ord, tbl, name, definition)
    ORDER BY ord
  LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_constraint
                   WHERE conrelid = k.tbl::regclass AND conname = lower(k.name)) THEN
      EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %s %s', k.tbl, k.name, k.definition);
    END IF;
  END LOOP;
END
$$;

ALTER TABLE GenBranch
  ALTER COLUMN Branch_Code SET DEFAULT '',
  ALTER COLUMN Branch_mCode SET DEFAULT '',
  ALTER COLUMN Branch_Name SET DEFAULT '',
  ALTER COLUMN Branch_mName SET DEFAULT '',
  ALTER COLUMN Branch_PrintName SET DEFAULT '',
  ALTER COLUMN Branch_Address1 SET DEFAULT '',
  ALTER COLUMN Branch_Address2 SET DEFAULT '',
  ALTER COLUMN Branch_Address3 SET DEFAULT '',
  ALTER COLUMN Branch_Address4 SET DEFAULT '',
  ALTER COLUMN Branch_Address5 SET DEFAULT '',
  ALTER COLUMN Branch_Phone SET DEFAULT '',
  ALTER COLUMN Branch_IsMain SET DEFAULT false,
  ALTER COLUMN Branch_Status SET DEFAULT 1,
  ALTER COLUMN Branch_LedSno SET DEFAULT 1;

ALTER TABLE GenCompany
  ALTER COLUMN C_No SET DEFAULT 0,
  ALTER COLUMN C_Name SET DEFAULT '',
  ALTER COLUMN C_mName SET DEFAULT '',
  ALTER COLUMN C_SelName SET DEFAULT '',
  ALTER COLUMN C_SelmName SET DEFAULT '',
  ALTER COLUMN C_PrintName SET DEFAULT '',
  ALTER COLUMN C_ShortName SET DEFAULT '',
  ALTER COLUMN C_From SET DEFAULT 0,
  ALTER COLUMN C_To SET DEFAULT 0,
  ALTER COLUMN C_Bfrom SET DEFAULT 0,
  ALTER COLUMN C_YearFrom SET DEFAULT 0,
  ALTER COLUMN C_YearTo SET DEFAULT 0,
  ALTER COLUMN C_lDo SET DEFAULT 0,
  ALTER COLUMN C_lEntry SET DEFAULT 0,
  ALTER COLUMN C_Add1 SET DEFAULT '',
  ALTER COLUMN C_Add2 SET DEFAULT '',
  ALTER COLUMN C_Add3 SET DEFAULT '',
  ALTER COLUMN C_Add4 SET DEFAULT '',
  ALTER COLUMN C_Add5 SET DEFAULT '',
  ALTER COLUMN C_Ph1 SET DEFAULT '',
  ALTER COLUMN C_StPre SET DEFAULT '',
  ALTER COLUMN C_St SET DEFAULT '',
  ALTER COLUMN C_CstPre SET DEFAULT '',
  ALTER COLUMN C_Cst SET DEFAULT '',
  ALTER COLUMN C_File SET DEFAULT '',
  ALTER COLUMN C_MainVersion SET DEFAULT 0,
  ALTER COLUMN C_Version SET DEFAULT 0,
  ALTER COLUMN C_Pass SET DEFAULT '',
  ALTER COLUMN C_Group SET DEFAULT false,
  ALTER COLUMN C_Hide SET DEFAULT false;

ALTER TABLE GenRights_Table
  ALTER COLUMN Rights_Name SET DEFAULT '',
  ALTER COLUMN Rights_mName SET DEFAULT '',
  ALTER COLUMN HasRights SET DEFAULT false,
  ALTER COLUMN Security_Sno SET DEFAULT 1;

ALTER TABLE GenSecurity_Type
  ALTER COLUMN Security_Name SET DEFAULT '',
  ALTER COLUMN Security_mName SET DEFAULT '',
  ALTER COLUMN AccessLevel SET DEFAULT 0;

ALTER TABLE GenSetup
  ALTER COLUMN CurrencySymbol SET DEFAULT '',
  ALTER COLUMN FormalName SET DEFAULT '',
  ALTER COLUMN DateFormat SET DEFAULT 0,
  ALTER COLUMN DateSeparator SET DEFAULT '-',
  ALTER COLUMN NumberFormat SET DEFAULT 0,
  ALTER COLUMN LastEntryDt SET DEFAULT false,
  ALTER COLUMN DaysForBackDt SET DEFAULT 0,
  ALTER COLUMN LockedUpto SET DEFAULT 0,
  ALTER COLUMN PrintGraphic SET DEFAULT false,
  ALTER COLUMN PrintLanguage SET DEFAULT 0,
  ALTER COLUMN FontName SET DEFAULT 'Arial',
  ALTER COLUMN LastBackupOn SET DEFAULT '1900-01-01 00:00:00',
  ALTER COLUMN CompanyLogo SET DEFAULT '';

ALTER TABLE GenUser_Branch
  ALTER COLUMN User_Sno SET DEFAULT 0,
  ALTER COLUMN Branch_Sno SET DEFAULT 0;

ALTER TABLE GenUser_Table
  ALTER COLUMN User_Name SET DEFAULT '',
  ALTER COLUMN User_mName SET DEFAULT '',
  ALTER COLUMN User_Pass SET DEFAULT '',
  ALTER COLUMN User_Status SET DEFAULT 1,
  ALTER COLUMN User_Type SET DEFAULT 0,
  ALTER COLUMN User_FullName SET DEFAULT '',
  ALTER COLUMN User_Add1 SET DEFAULT '',
  ALTER COLUMN User_Add2 SET DEFAULT '',
  ALTER COLUMN User_Add3 SET DEFAULT '',
  ALTER COLUMN User_Add4 SET DEFAULT '',
  ALTER COLUMN User_Add5 SET DEFAULT '',
  ALTER COLUMN User_MobileNo SET DEFAULT '',
  ALTER COLUMN User_EMail SET DEFAULT '',
  ALTER COLUMN FingerMask SET DEFAULT 0,
  ALTER COLUMN Branch_Sno SET DEFAULT 1,
  ALTER COLUMN Security_Sno SET DEFAULT 0;

ALTER TABLE GenUser_Templates
  ALTER COLUMN MaskIndex SET DEFAULT 0;

CREATE INDEX IF NOT EXISTS IX_GenUser_Templates ON GenUser_Templates (User_Sno);
