-- Value hierarchy of the domain RockTexture, used by RockTexture.
CREATE TABLE tblRockTexture
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    RockTexture       VARCHAR(100) NOT NULL,
    RockTextureCom    VARCHAR(255),
    RockTextureInc    BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblRockTexture (NodeID);
CREATE INDEX index_ParentNodeID ON tblRockTexture (ParentNodeID);

INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (1, 0, 'texture', False);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (2, 1, 'igneous texture', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (3, 2, 'porphyritic', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (4, 2, 'aphanitic', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (5, 2, 'phaneritic', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (6, 5, 'equigranular', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (7, 2, 'aplitic', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (8, 2, 'cumulate', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (9, 2, 'pillowed', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (10, 2, 'vesicular', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (11, 2, 'fragmental', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (12, 2, 'sheeted dikes', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (13, 1, 'sedimentary texture', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (14, 13, 'laminated', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (15, 13, 'bedded', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (16, 13, 'graded bedding', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (17, 13, 'oolitic', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (18, 13, 'nodular bedding', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (19, 1, 'metamorphic texture', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (20, 19, 'foliated', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (21, 19, 'schistose', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (22, 19, 'gneissic', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (23, 19, 'mylonitic', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (24, 19, 'tectonite', True);
INSERT INTO tblRockTexture (NodeID, ParentNodeID, RockTexture, RockTextureInc) VALUES (25, 19, 'granoblastic', True);
