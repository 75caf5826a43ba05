#pragma once
// Base64 with the MIME alphabet and "=" padding: the reports keep their pictures as base64 text
// and write them out as files. Text stands for bytes in windows-1252, one character a byte.
#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace tq::reports {

class Base64Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Cls_Base64 {
 public:
  // Empty for an empty input; else the bytes of the text in windows-1252, encoded.
  static QString Encode(const QString& input);
  // Lines of 76 characters, each but a shorter last one ended by CR LF; empty for no bytes.
  static QString EncodeArr(const QByteArray& bytes);
  // Empty for an empty input; else the decoded bytes as windows-1252 text.
  static QString Decode(const QString& input);
  // CR LF pairs and "=" are dropped, any other character counts by its low eight bits (0 when
  // it is not in the alphabet). Throws Base64Error for a text that is empty after the drop and
  // for a last group of a single value, which only damaged text has.
  static QByteArray DecodeArr(const QString& input);
};

}  // namespace tq::reports
