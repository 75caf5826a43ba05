-- Value hierarchy of the domain ChemicalElement, used by GeochemicalSignature.
CREATE TABLE tblChemicalElement
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    ChemicalElement   VARCHAR(100) NOT NULL,
    GeochemicalSignatureCom VARCHAR(255),
    GeochemicalSignatureInc BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblChemicalElement (NodeID);
CREATE INDEX index_ParentNodeID ON tblChemicalElement (ParentNodeID);

INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (1, 0, 'element', False);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (2, 1, 'alkali metals', False);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (3, 2, 'Li', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (4, 2, 'Na', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (5, 2, 'K', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (6, 2, 'Rb', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (7, 2, 'Cs', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (8, 1, 'alkaline earth metals', False);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (9, 8, 'Be', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (10, 8, 'Mg', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (11, 8, 'Ca', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (12, 8, 'Sr', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (13, 8, 'Ba', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (14, 1, 'transition metals', False);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (15, 14, 'Sc', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (16, 14, 'Ti', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (17, 14, 'V', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (18, 14, 'Cr', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (19, 14, 'Mn', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (20, 14, 'Fe', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (21, 14, 'Co', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (22, 14, 'Ni', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (23, 14, 'Cu', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (24, 14, 'Zn', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (25, 14, 'Y', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (26, 14, 'Zr', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (27, 14, 'Nb', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (28, 14, 'Mo', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (29, 14, 'Ag', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (30, 14, 'Cd', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (31, 14, 'Ta', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (32, 14, 'W', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (33, 14, 'Re', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (34, 14, 'Pt', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (35, 14, 'Pd', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (36, 14, 'Au', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (37, 14, 'Hg', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (38, 1, 'post-transition metals', False);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (39, 38, 'Al', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (40, 38, 'Ga', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (41, 38, 'In', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (42, 38, 'Sn', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (43, 38, 'Tl', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (44, 38, 'Pb', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (45, 38, 'Bi', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (46, 1, 'metalloids', False);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (47, 46, 'B', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (48, 46, 'Si', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (49, 46, 'Ge', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (50, 46, 'As', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (51, 46, 'Sb', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (52, 46, 'Te', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (53, 1, 'nonmetals', False);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (54, 53, 'C', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (55, 53, 'P', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (56, 53, 'S', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (57, 53, 'Se', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (58, 1, 'halogens', False);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (59, 58, 'F', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (60, 58, 'Cl', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (61, 1, 'lanthanides', False);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (62, 61, 'La', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (63, 61, 'Ce', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (64, 61, 'Nd', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (65, 61, 'Eu', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (66, 1, 'actinides', False);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (67, 66, 'Th', True);
INSERT INTO tblChemicalElement (NodeID, ParentNodeID, ChemicalElement, GeochemicalSignatureInc) VALUES (68, 66, 'U', True);
