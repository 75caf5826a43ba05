#pragma once
// Description lists: the download of a navigation node's list (its sub-lists into the
// navigation table, its empty entry and filter tables made), the load of a chosen list's
// entries and filter values, the unpacking shared with single descriptions, and the web-failure
// message. Every failure is one of the kinds the user is told about, or a silent transfer error.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>

#include "platform/net/HttpClient.h"

namespace tq::weblists {

// The web-failure box's text and the box ("Failed To Download From Web"); after a download the
// user cancelled, or one the overall time limit ended, the box that says so instead.
QString WebDownloadErrorText();
void ShowWebDownloadError();
void ShowDownloadCancelled();
// The text of a download of what (e.g. "the description list \"Name\"") the time limit ended.
QString DownloadTookTooLongText(const QString& what);

// Fetches an address with the [Web] account, which goes to the description server's origin only.
// The transfer runs off this thread while a progress box ("Downloading " + what) offers Cancel;
// a cancelled fetch comes back with cancelled set, one the time limit ended with timedOut set,
// and either is remembered for ShowWebDownloadError (name: what the box then names).
net::HttpResult FetchUrl(const QString& url, const QString& what = {}, const QString& name = {});
// Runs the work that follows a download (unpacking, checking, reading) off this thread, behind
// the progress box; false when the user cancelled it, which is remembered as a cancelled download.
bool AfterDownload(const QString& text, const std::function<void(const std::atomic<bool>& cancelled)>& work);
// Writes bytes to RawDownloadPath from its first byte (the file truncated first); false when they
// are not all on disk.
bool WriteRawDownload(const QByteArray& bytes);
// The most a download may unpack to. A list of 10,000 descriptions with every column at its
// full width is about 11 MB, 13 MB with all the filter values and sub-lists it could carry; the
// shipped descriptions are under 100 KB each. Beyond this a download is refused before it takes
// the machine's memory.
inline constexpr qint64 kMaxUnpackedDownloadBytes = qint64(64) << 20;

// Why a download was not unpacked: RawDownloadPath could not be read back (NotRead), what came
// is no packed file (NotPacked), its packed data stops short (CutShort), is followed by other
// bytes (Trailing) or is damaged, it unpacks to more than kMaxUnpackedDownloadBytes (TooLarge),
// the unpacking was cancelled, or outputPath could not be written (NotWritten).
enum class UnpackFault { None, NotRead, NotPacked, CutShort, Trailing, Damaged, TooLarge, Cancelled, NotWritten };

// Unpacks RawDownloadPath into outputPath; false, with the fault where asked for, when it cannot,
// or once cancelled, asked between pieces of the unpacking, says yes.
bool UnpackDownload(const QString& outputPath, UnpackFault* fault = nullptr, const std::function<bool()>& cancelled = {});

// An unpacked file of a failed download goes at once; one that served stays for the run.
struct ScratchUnlessKept {
  QString path;
  bool keep = false;
  ~ScratchUnlessKept();
};

bool DownloadWebList(bool isInstances, const QString& url, const QString& tableName, qint32 nodeID, QString& xmlPath);
bool LoadWebListEntries(bool isInstances, const QString& tableName, const QString& xmlPath);
bool GetNavigationNodeState(bool isInstances, qint32 nodeID, QString& xmlPath);
bool IsWebListLoaded(bool isInstances, const QString& tableName);
bool HasWebListEntries(bool isInstances, const QString& tableName);

}  // namespace tq::weblists
