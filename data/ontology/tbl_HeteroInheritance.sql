-- Inheritance rules: a fact of attribute InheritableAttribute held by a node of attribute Source
-- reaches a node of attribute Inheritor by way of SourceType (the attribute of the node it rises
-- from, or the inverse attribute of the referring link it crosses) and is written there under
-- InheritedAttribute.
CREATE TABLE tbl_HeteroInheritance
   (Inheritor             VARCHAR(50)  NOT NULL,
    SourceType            VARCHAR(50)  NOT NULL,
    Source                VARCHAR(50)  NOT NULL,
    InheritableAttribute  VARCHAR(50)  NOT NULL,
    InheritedAttribute    VARCHAR(50)  NOT NULL);
CREATE UNIQUE INDEX index_Rule ON tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute);

INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'HostRockUnit', 'HostRockUnit', 'RockType', 'HostRock');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'HostRockUnit', 'HostRockUnit', 'Age', 'HostRockAge');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'HostRockUnit', 'HostRockUnit', 'RockTexture', 'RockTexture');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'HostRockUnit', 'HostRockUnit', 'DepositionalEnvironment', 'DepositionalEnvironment');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'HostRockUnit', 'HostRockUnit', 'IntrusiveRock', 'IntrusiveRock');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'Intrusion', 'Intrusion', 'RockType', 'IntrusiveRock');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'Intrusion', 'Intrusion', 'Age', 'IntrusionAge');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'Intrusion', 'Intrusion', 'RockTexture', 'RockTexture');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'OreBody', 'OreBody', 'OreMineral', 'OreMineral');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'OreBody', 'OreBody', 'GangueMineral', 'GangueMineral');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'OreBody', 'OreBody', 'OreTexture', 'OreTexture');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'OreBody', 'OreBody', 'OreBodyForm', 'OreBodyForm');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'OreBody', 'OreBody', 'HostRock', 'HostRock');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'OreBody', 'OreBody', 'IntrusiveRock', 'IntrusiveRock');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'AlterationZone', 'AlterationZone', 'AlterationType', 'Alteration');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'AlterationZone', 'AlterationZone', 'AlterationMineral', 'AlterationMineral');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'SupergeneZone', 'SupergeneZone', 'SupergeneMineral', 'SupergeneMineral');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('Instance', 'SupergeneZone', 'SupergeneZone', 'WeatheringFeature', 'WeatheringFeature');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'HostRockUnit', 'HostRockUnit', 'RockType', 'HostRock');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'HostRockUnit', 'HostRockUnit', 'Age', 'HostRockAge');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'HostRockUnit', 'HostRockUnit', 'RockTexture', 'RockTexture');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'HostRockUnit', 'HostRockUnit', 'DepositionalEnvironment', 'DepositionalEnvironment');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'HostRockUnit', 'HostRockUnit', 'IntrusiveRock', 'IntrusiveRock');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'Intrusion', 'Intrusion', 'RockType', 'IntrusiveRock');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'Intrusion', 'Intrusion', 'Age', 'IntrusionAge');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'Intrusion', 'Intrusion', 'RockTexture', 'RockTexture');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'OreBody', 'OreBody', 'OreMineral', 'OreMineral');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'OreBody', 'OreBody', 'GangueMineral', 'GangueMineral');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'OreBody', 'OreBody', 'OreTexture', 'OreTexture');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'OreBody', 'OreBody', 'OreBodyForm', 'OreBodyForm');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'OreBody', 'OreBody', 'HostRock', 'HostRock');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'OreBody', 'OreBody', 'IntrusiveRock', 'IntrusiveRock');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'AlterationZone', 'AlterationZone', 'AlterationType', 'Alteration');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'AlterationZone', 'AlterationZone', 'AlterationMineral', 'AlterationMineral');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'SupergeneZone', 'SupergeneZone', 'SupergeneMineral', 'SupergeneMineral');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('DepositClass', 'SupergeneZone', 'SupergeneZone', 'WeatheringFeature', 'WeatheringFeature');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('OreBody', 'HostedBy', 'HostRockUnit', 'RockType', 'HostRock');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('OreBody', 'HostedBy', 'HostRockUnit', 'Age', 'HostRockAge');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('HostRockUnit', 'IntrudedBy', 'Intrusion', 'RockType', 'IntrusiveRock');
INSERT INTO tbl_HeteroInheritance (Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute) VALUES ('OreBody', 'RelatedIntrusion', 'Intrusion', 'RockType', 'IntrusiveRock');
