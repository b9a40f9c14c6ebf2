-- The party other than p_ExceptSno whose photo file is p_ImgFile (case ignored, as photo folders
-- may be), the lowest serial when several; 0 when none.
DROP FUNCTION IF EXISTS Stp_ColPartyImageFileOwner;
CREATE FUNCTION Stp_ColPartyImageFileOwner(p_ImgFile varchar, p_ExceptSno integer)
RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT coalesce(min(P.Party_Sno), 0)
  FROM ColPartyMaster P
  WHERE lower(P.Party_ImgFile) = lower(p_ImgFile)
    AND P.Party_Sno <> coalesce(p_ExceptSno, 0)
$$;
