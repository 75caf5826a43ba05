-- Lasail

INSERT INTO tbl_Instances (NodeID, ParentNodeID, NodeType, Attribute, Title, Source, Commodities, Country_Region, Comment, ZIRI1, ZIRI2, ZIRI3) VALUES (9, 1, 'trunk', 'Instance', 'Lasail', 'Mosier 2009', 'Cu', 'Oman (Sohar)', 'Massive sulfide deposit in the lower pillow lavas of the Semail ophiolite.', 'USGS 24a', NULL, NULL);

INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Ref, Comment) VALUES (1, 0, 'trunk', 'Instance', 'Lasail', 'instance', '{3F691036-B20D-5374-BFF5-DD689B36290C}', 'Massive sulfide deposit in the lower pillow lavas of the Semail ophiolite.');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (2, 1, 'single', 'Country', 'Oman', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (3, 1, 'single', 'District', 'Sohar, North Al Batinah', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (4, 1, 'single', 'Latitude', '24.30', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (5, 1, 'single', 'Longitude', '56.48', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (6, 1, 'single', 'Commodity', 'copper', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (7, 1, 'single', 'TectonicSetting', 'supra-subduction zone', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (8, 1, 'single', 'DepositionalEnvironment', 'submarine volcanic', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (9, 1, 'single', 'AssociatedRock', 'ophiolite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (10, 1, 'single', 'MineralizationAge', 'Late Cretaceous', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (11, 1, 'multiple', 'HostRockUnit', 'Semail pillow lavas', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (12, 11, 'member', 'RockType', 'pillow basalt', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (13, 11, 'member', 'RockTexture', 'pillowed', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (14, 1, 'multiple', 'OreBody', 'massive sulfide lens', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (15, 14, 'member', 'OreMineral', 'chalcopyrite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (16, 14, 'member', 'GangueMineral', 'pyrite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (17, 14, 'member', 'OreTexture', 'massive sulfide', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (18, 14, 'member', 'OreBodyForm', 'stratiform lens', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (19, 14, 'referring', 'HostedBy', '11', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (20, 11, 'referring', 'Hosts', '14', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (21, 1, 'multiple', 'AlterationZone', 'stockwork alteration', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (22, 21, 'member', 'AlterationType', 'chloritization', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (23, 21, 'member', 'AlterationType', 'silicification', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (24, 21, 'member', 'AlterationMineral', 'chlorite', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (25, 1, 'multiple', 'SupergeneZone', 'gossan', 'present');
INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (26, 25, 'member', 'WeatheringFeature', 'gossan', 'present');
