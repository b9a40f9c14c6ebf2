-- Wrong passwords by company and user (match name), kept in the register so every desk counts
-- them alike and a restart forgets nothing. The built-in Admin stands for the company password.
DROP TABLE IF EXISTS LoginTries;
CREATE TABLE LoginTries (
  c_No integer NOT NULL,
  User_mName varchar NOT NULL,
  Failures integer NOT NULL DEFAULT 0,
  Next_Try timestamptz,  -- null while the tries are free
  PRIMARY KEY (c_No, User_mName)
);
