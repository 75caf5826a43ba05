-- Value hierarchy of the domain TectonicSetting, used by TectonicSetting.
CREATE TABLE tblTectonicSetting
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    TectonicSetting   VARCHAR(100) NOT NULL,
    TectonicSettingCom VARCHAR(255),
    TectonicSettingInc BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblTectonicSetting (NodeID);
CREATE INDEX index_ParentNodeID ON tblTectonicSetting (ParentNodeID);

INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (1, 0, 'tectonic setting', False);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (2, 1, 'convergent margin', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (3, 2, 'continental arc', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (4, 2, 'island arc', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (5, 2, 'back-arc basin', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (6, 2, 'fore-arc', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (7, 2, 'supra-subduction zone', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (8, 1, 'divergent margin', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (9, 8, 'mid-ocean ridge', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (10, 8, 'back-arc spreading axis', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (11, 8, 'continental rift', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (12, 1, 'passive margin', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (13, 12, 'continental shelf', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (14, 1, 'intraplate setting', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (15, 14, 'stable platform', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (16, 14, 'intracratonic basin', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (17, 14, 'intracontinental rift basin', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (18, 14, 'large igneous province', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (19, 1, 'collisional orogen', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (20, 19, 'accreted terrane', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (21, 19, 'foreland basin', True);
INSERT INTO tblTectonicSetting (NodeID, ParentNodeID, TectonicSetting, TectonicSettingInc) VALUES (22, 19, 'post-collisional extension', True);
