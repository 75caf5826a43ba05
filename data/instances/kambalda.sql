-- Kambalda

INSERT INTO tbl_Instances (NodeID, ParentNodeID, NodeType, Attribute, Title, Source, Commodities, Country_Region, Comment, ZIRI1, ZIRI2, ZIRI3) VALUES (56, 1, 'trunk', 'Instance', 'Kambalda', 'Naldrett 2004', 'Ni, Cu', 'Australia (Western Australia)', 'Nickel sulfide shoots at the base of Archean komatiite flows in the Kambalda dome.', 'USGS 5b-7a', NULL, NULL);

INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Ref, Comment) VALUES (1, 0, 'trunk', 'Instance', 'Kambalda', 'instance', '{E2CA855F-971D-5971-945A-B2C3DC7ED61F}', 'Nickel sulfide shoots at the base of Archean komatiite flows in the Kambalda dome.');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (2, 1, 'single', 'Country', 'Australia', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (3, 1, 'single', 'District', 'Kambalda, Eastern Goldfields', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (4, 1, 'single', 'Latitude', '-31.20', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (5, 1, 'single', 'Longitude', '121.67', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (6, 1, 'single', 'Commodity', 'nickel', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (7, 1, 'single', 'ByproductCommodity', 'copper', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (8, 1, 'single', 'AssociatedRock', 'greenstone belt', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (9, 1, 'single', 'MineralizationAge', 'Neoarchean', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (10, 1, 'multiple', 'HostRockUnit', 'komatiite flows', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (11, 10, 'member', 'RockType', 'komatiite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (12, 10, 'member', 'Age', 'Neoarchean', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (13, 1, 'multiple', 'HostRockUnit', 'Lunnon Basalt', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (14, 13, 'member', 'RockType', 'basalt', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (15, 1, 'multiple', 'OreBody', 'contact ore shoots', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (16, 15, 'member', 'OreMineral', 'pentlandite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (17, 15, 'member', 'OreMineral', 'chalcopyrite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (18, 15, 'member', 'GangueMineral', 'pyrrhotite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (19, 15, 'member', 'GangueMineral', 'pyrite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (20, 15, 'member', 'OreTexture', 'massive sulfide', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (21, 15, 'member', 'OreTexture', 'net-textured', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (22, 15, 'member', 'OreControl', 'stratigraphic horizon', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (23, 15, 'referring', 'HostedBy', '10', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (24, 10, 'referring', 'Hosts', '15', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (25, 1, 'multiple', 'AlterationZone', 'talc-carbonate alteration', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (26, 25, 'member', 'AlterationType', 'talc-carbonate alteration', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (27, 25, 'member', 'AlterationType', 'serpentinization', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (28, 25, 'member', 'AlterationMineral', 'talc', 'present');
