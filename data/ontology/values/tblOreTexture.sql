-- Value hierarchy of the domain OreTexture, used by OreTexture.
CREATE TABLE tblOreTexture
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    OreTexture        VARCHAR(100) NOT NULL,
    OreTextureCom     VARCHAR(255),
    OreTextureInc     BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblOreTexture (NodeID);
CREATE INDEX index_ParentNodeID ON tblOreTexture (ParentNodeID);

INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (1, 0, 'ore texture', False);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (2, 1, 'disseminated', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (3, 1, 'stockwork', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (4, 1, 'vein', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (5, 4, 'banded vein', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (6, 5, 'crustiform', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (7, 5, 'colloform', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (8, 4, 'ribbon quartz', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (9, 4, 'comb quartz', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (10, 1, 'massive', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (11, 10, 'massive sulfide', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (12, 1, 'breccia fill', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (13, 12, 'hydrothermal breccia fill', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (14, 12, 'dissolution-collapse breccia fill', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (15, 1, 'open-space filling', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (16, 1, 'replacement', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (17, 1, 'laminated', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (18, 1, 'bedded', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (19, 1, 'nodular', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (20, 1, 'cumulate layering', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (21, 1, 'net-textured', True);
INSERT INTO tblOreTexture (NodeID, ParentNodeID, OreTexture, OreTextureInc) VALUES (22, 1, 'botryoidal', True);
