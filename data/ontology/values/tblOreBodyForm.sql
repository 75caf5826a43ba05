-- Value hierarchy of the domain OreBodyForm, used by OreBodyForm.
CREATE TABLE tblOreBodyForm
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    OreBodyForm       VARCHAR(100) NOT NULL,
    OreBodyFormCom    VARCHAR(255),
    OreBodyFormInc    BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblOreBodyForm (NodeID);
CREATE INDEX index_ParentNodeID ON tblOreBodyForm (ParentNodeID);

INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (1, 0, 'ore body form', False);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (2, 1, 'tabular', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (3, 2, 'stratiform lens', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (4, 2, 'sheet', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (5, 2, 'vein', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (6, 2, 'blanket', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (7, 1, 'irregular', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (8, 7, 'stockwork zone', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (9, 7, 'disseminated zone', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (10, 7, 'replacement body', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (11, 7, 'manto', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (12, 1, 'pipe-like', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (13, 12, 'breccia pipe', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (14, 12, 'chimney', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (15, 1, 'podiform', True);
INSERT INTO tblOreBodyForm (NodeID, ParentNodeID, OreBodyForm, OreBodyFormInc) VALUES (16, 1, 'saddle reef', True);
