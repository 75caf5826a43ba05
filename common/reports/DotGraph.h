#pragma once
// The run of the dot program on a dot text and the rewrite of its SVG: sized to fill the screen,
// the banner naming this system, and opened with the desktop's program for SVG.
#include <QSize>
#include <QString>
#include <functional>
#include <stdexcept>

namespace tq::reports {

class GraphError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether Graphviz can draw here: empty when the dot program at `dotProgram` is there and runs
// (it answers "-V"), otherwise what is missing on this system, in the user's words. Tests script
// the answer; nullptr restores the real check.
QString GraphvizMissing(const QString& dotProgram);
void setGraphvizCheck(std::function<QString(const QString& dotProgram)> check);
// The refusal: the reason in a box titled "Graphviz Not Found".
void ShowGraphvizMissing(const QString& reason);

// The finished SVG text from dot's output: the first "<svg " from character 101 becomes a tag of
// the screen's width, 0.8 x its height and a viewBox of dot's own size in points (keeping the
// namespaces of the old tag); the old graphviz 1.7.3b banner gets a "Modified by" line naming
// `modifiedBy` (as "Tessor v3.1.3"); a right single quotation mark becomes an apostrophe.
// Throws GraphError when the tag is not there or not of dot's form.
// A replacedName, when given, becomes `replacement` (escaped for XML) inside the comments only, so
// the drawing itself never changes.
QString RewriteDotSvg(const QString& raw, QSize screen, const QString& modifiedBy, const QString& replacedName = {},
                      const QString& replacement = {});

// A title as the name of a file in `folder`: "/", "\", control characters and a leading "."
// replaced by "_", never empty; throws GraphError when the path would leave the folder.
QString SvgFilePath(const QString& folder, const QString& title);

// Runs dotProgram with "-T" format, "-o" raw file, dotFile (at most 60 s), rewrites the raw
// SVG into targetSvg and opens that. The raw file (NoScale.svg in tempFolder) is deleted before
// the run, so a failed run never leaves an old picture to be used. Throws GraphError with the
// reason.
void OutputDotGraph(const QString& dotProgram, const QString& dotFile, const QString& targetSvg,
                    const QString& format, const QString& modifiedBy, const QString& tempFolder = {},
                    QSize screen = {}, const QString& replacedName = {}, const QString& replacement = {});

// The box a caller shows for a failure: "GraphViz Diagram", "The graph could not be drawn." and
// the reason.
void ShowGraphFailure(const QString& reason);

}  // namespace tq::reports
