-- Value hierarchy of the domain WeatheringFeature, used by WeatheringFeature.
CREATE TABLE tblWeatheringFeature
   (NodeID            COUNTER,
    ParentNodeID      INTEGER      NOT NULL,
    WeatheringFeature VARCHAR(100) NOT NULL,
    WeatheringFeatureCom VARCHAR(255),
    WeatheringFeatureInc BIT          NOT NULL);
CREATE UNIQUE INDEX index_NodeID ON tblWeatheringFeature (NodeID);
CREATE INDEX index_ParentNodeID ON tblWeatheringFeature (ParentNodeID);

INSERT INTO tblWeatheringFeature (NodeID, ParentNodeID, WeatheringFeature, WeatheringFeatureInc) VALUES (1, 0, 'weathering feature', False);
INSERT INTO tblWeatheringFeature (NodeID, ParentNodeID, WeatheringFeature, WeatheringFeatureInc) VALUES (2, 1, 'gossan', True);
INSERT INTO tblWeatheringFeature (NodeID, ParentNodeID, WeatheringFeature, WeatheringFeatureInc) VALUES (3, 1, 'leached cap', True);
INSERT INTO tblWeatheringFeature (NodeID, ParentNodeID, WeatheringFeature, WeatheringFeatureInc) VALUES (4, 1, 'oxidized zone', True);
INSERT INTO tblWeatheringFeature (NodeID, ParentNodeID, WeatheringFeature, WeatheringFeatureInc) VALUES (5, 1, 'supergene enrichment blanket', True);
INSERT INTO tblWeatheringFeature (NodeID, ParentNodeID, WeatheringFeature, WeatheringFeatureInc) VALUES (6, 1, 'ochre', True);
INSERT INTO tblWeatheringFeature (NodeID, ParentNodeID, WeatheringFeature, WeatheringFeatureInc) VALUES (7, 1, 'laterite', True);
