-- Which attributes each entity class may carry (Primary, Inherited or Both), with the target
-- entities of referring attributes.
CREATE TABLE tbl_EntAttList
   (Entity        VARCHAR(50)   NOT NULL,
    Attribute     VARCHAR(50)   NOT NULL,
    Comment       VARCHAR(255)           ,
    EntAttLink    VARCHAR(10)   NOT NULL,
    TargetEntity  VARCHAR(50)            );
CREATE INDEX index_Entity ON tbl_EntAttList (Entity);
CREATE INDEX index_Attribute ON tbl_EntAttList (Attribute);

-- Instance
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'Commodity', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'ByproductCommodity', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'TectonicSetting', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'DepositionalEnvironment', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'MetamorphicGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'AssociatedDepositType', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'AssociatedRock', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'GeochemicalSignature', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'MineralizationAge', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'MineralizationAgeMa', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'OreControl', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'Tonnage', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'CopperGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'GoldGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'SilverGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'ZincGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'LeadGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'MolybdenumGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'NickelGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'UraniumGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'ChromiteGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'HostRockUnit', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'Intrusion', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'OreBody', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'AlterationZone', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'SupergeneZone', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'HostRock', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'HostRockAge', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'IntrusiveRock', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'IntrusionAge', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'RockTexture', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'OreMineral', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'GangueMineral', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'OreTexture', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'OreBodyForm', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'Alteration', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'AlterationMineral', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'SupergeneMineral', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'WeatheringFeature', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'Country', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'District', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'Latitude', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Instance', 'Longitude', NULL, 'Primary', NULL);

-- DepositClass
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'Commodity', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'ByproductCommodity', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'TectonicSetting', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'DepositionalEnvironment', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'MetamorphicGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'AssociatedDepositType', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'AssociatedRock', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'GeochemicalSignature', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'MineralizationAge', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'MineralizationAgeMa', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'OreControl', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'Tonnage', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'CopperGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'GoldGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'SilverGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'ZincGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'LeadGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'MolybdenumGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'NickelGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'UraniumGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'ChromiteGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'HostRockUnit', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'Intrusion', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'OreBody', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'AlterationZone', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'SupergeneZone', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'HostRock', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'HostRockAge', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'IntrusiveRock', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'IntrusionAge', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'RockTexture', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'OreMineral', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'GangueMineral', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'OreTexture', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'OreBodyForm', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'Alteration', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'AlterationMineral', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'SupergeneMineral', NULL, 'Both', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('DepositClass', 'WeatheringFeature', NULL, 'Both', NULL);

-- HostRockUnit
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('HostRockUnit', 'RockType', 'Rock types that make up the unit.', 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('HostRockUnit', 'RockTexture', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('HostRockUnit', 'Age', 'Age of the unit.', 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('HostRockUnit', 'DepositionalEnvironment', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('HostRockUnit', 'MetamorphicGrade', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('HostRockUnit', 'Hosts', 'An ore body that lies in the unit.', 'Primary', 'OreBody');
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('HostRockUnit', 'IntrudedBy', 'An intrusion that cuts the unit.', 'Primary', 'Intrusion');
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('HostRockUnit', 'IntrusiveRock', 'Rock type of an intrusion that cuts the unit.', 'Inherited', NULL);

-- Intrusion
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Intrusion', 'RockType', 'Rock types of the intrusion.', 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Intrusion', 'RockTexture', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Intrusion', 'Age', 'Age of the intrusion.', 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Intrusion', 'IntrusionForm', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Intrusion', 'Intrudes', 'A rock unit that the intrusion cuts.', 'Primary', 'HostRockUnit');
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('Intrusion', 'RelatedOreBody', 'An ore body formed by fluids from the intrusion.', 'Primary', 'OreBody');

-- OreBody
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('OreBody', 'OreMineral', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('OreBody', 'GangueMineral', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('OreBody', 'OreTexture', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('OreBody', 'OreBodyForm', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('OreBody', 'OreControl', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('OreBody', 'HostedBy', 'The rock unit in which the ore body lies.', 'Primary', 'HostRockUnit');
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('OreBody', 'RelatedIntrusion', 'The intrusion whose fluids formed the ore body.', 'Primary', 'Intrusion');
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('OreBody', 'HostRock', 'Rock type of the unit that hosts the ore body.', 'Inherited', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('OreBody', 'HostRockAge', 'Age of the unit that hosts the ore body.', 'Inherited', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('OreBody', 'IntrusiveRock', 'Rock type of the related intrusion.', 'Inherited', NULL);

-- AlterationZone
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('AlterationZone', 'AlterationType', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('AlterationZone', 'AlterationMineral', NULL, 'Primary', NULL);

-- SupergeneZone
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('SupergeneZone', 'SupergeneMineral', NULL, 'Primary', NULL);
INSERT INTO tbl_EntAttList (Entity, Attribute, Comment, EntAttLink, TargetEntity) VALUES ('SupergeneZone', 'WeatheringFeature', NULL, 'Primary', NULL);
