-- The register table of the register database "ZavCol": one row per company. Its numbering
-- procedures Stp_NextCompNo and Stp_ValidCompNo are the same texts the company databases get.
DROP TABLE IF EXISTS Company;
CREATE TABLE Company (
  c_No integer NOT NULL DEFAULT 0,
  c_Name varchar NOT NULL DEFAULT ' ',
  c_mName varchar NOT NULL DEFAULT ' ',
  c_SelName varchar NOT NULL DEFAULT ' ',
  c_SelmName varchar NOT NULL DEFAULT ' ',
  c_PrintName varchar NOT NULL DEFAULT ' ',
  c_ShortName varchar NOT NULL DEFAULT ' ',
  c_From integer NOT NULL DEFAULT 0,
  c_To integer NOT NULL DEFAULT 0,
  c_Bfrom integer NOT NULL DEFAULT 0,
  c_Add1 varchar NOT NULL DEFAULT ' ',
  c_Add2 varchar NOT NULL DEFAULT ' ',
  c_Add3 varchar NOT NULL DEFAULT ' ',
  c_Add4 varchar NOT NULL DEFAULT ' ',
  c_Add5 varchar NOT NULL DEFAULT ' ',
  c_Ph1 varchar(50) NOT NULL DEFAULT ' ',
  c_StPre varchar(20) NOT NULL DEFAULT ' ',
  c_St varchar(50) NOT NULL DEFAULT ' ',
  c_CstPre varchar(20) NOT NULL DEFAULT ' ',
  c_Cst varchar(50) NOT NULL DEFAULT ' ',
  c_File varchar(20) NOT NULL DEFAULT ' ',
  c_MainVersion integer NOT NULL DEFAULT 0,
  c_Version integer NOT NULL DEFAULT 0,
  c_Pass varchar(128) NOT NULL DEFAULT ' ',
  c_Group boolean NOT NULL DEFAULT false,
  c_Hide boolean NOT NULL DEFAULT false,
  c_CurYearFile varchar(50) NOT NULL DEFAULT ' '
);
