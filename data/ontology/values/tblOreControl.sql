-- Value hierarchy of the domain OreControl, used by OreControl.
CREATE TABLE tblOreControl
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    OreControl        VARCHAR(100) NOT NULL,
    OreControlCom     VARCHAR(255),
    OreControlInc     BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblOreControl (NodeID);
CREATE INDEX index_ParentNodeID ON tblOreControl (ParentNodeID);

INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (1, 0, 'ore control', False);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (2, 1, 'structural', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (3, 2, 'fault', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (4, 3, 'normal fault', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (5, 3, 'reverse fault', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (6, 3, 'synsedimentary fault', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (7, 2, 'fracture zone', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (8, 2, 'shear zone', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (9, 2, 'fold hinge', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (10, 2, 'ring fracture', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (11, 1, 'stratigraphic', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (12, 11, 'stratigraphic horizon', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (13, 11, 'unconformity', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (14, 11, 'permeable bed', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (15, 11, 'reactive carbonate bed', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (16, 11, 'reef margin', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (17, 11, 'paleokarst', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (18, 1, 'intrusive', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (19, 18, 'intrusive contact', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (20, 18, 'cupola', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (21, 1, 'chemical', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (22, 21, 'redox front', True);
INSERT INTO tblOreControl (NodeID, ParentNodeID, OreControl, OreControlInc) VALUES (23, 21, 'basin brine interface', True);
