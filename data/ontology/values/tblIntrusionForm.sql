-- Value hierarchy of the domain IntrusionForm, used by IntrusionForm.
CREATE TABLE tblIntrusionForm
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    IntrusionForm     VARCHAR(100) NOT NULL,
    IntrusionFormCom  VARCHAR(255),
    IntrusionFormInc  BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblIntrusionForm (NodeID);
CREATE INDEX index_ParentNodeID ON tblIntrusionForm (ParentNodeID);

INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (1, 0, 'intrusion form', False);
INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (2, 1, 'discordant body', True);
INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (3, 2, 'batholith', True);
INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (4, 2, 'stock', True);
INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (5, 2, 'plug', True);
INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (6, 2, 'dike', True);
INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (7, 6, 'dike swarm', True);
INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (8, 2, 'breccia pipe', True);
INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (9, 1, 'concordant body', True);
INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (10, 9, 'sill', True);
INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (11, 9, 'laccolith', True);
INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (12, 9, 'layered intrusion', True);
INSERT INTO tblIntrusionForm (NodeID, ParentNodeID, IntrusionForm, IntrusionFormInc) VALUES (13, 1, 'chonolith', True);
