// The 8-bit and double-byte character sets of legacy documents (RTF's \ansicpg and font
// charsets, an HTML page's declared charset), decoded one character at a time so that each
// character can be traced back to its bytes, and encoded back for replacements.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <memory>
#include <mutex>
#include <optional>

namespace wordproc {

class CodePage {
public:
    // A Windows code page by number (1252, 1251, 932, ...); unknown numbers give Latin-1.
    static std::shared_ptr<CodePage> windows(int number);
    // A charset by the name web pages use ("utf-8", "windows-1252", "shift_jis", ...);
    // unknown names give nothing.
    static std::shared_ptr<CodePage> named(const QByteArray& name);
    static std::shared_ptr<CodePage> utf8();

    QByteArray name() const { return name_; }
    // False when the system has no converter for it and bytes are read as Latin-1.
    bool isSupported() const { return supported_; }

    // How many bytes the character starting at `bytes` takes (1 when it is damaged).
    int characterLength(const char* bytes, qsizetype available) const;
    // True when `byte` begins a character of more than one byte.
    bool isLeadByte(unsigned char byte) const { return kind_ != Kind::SingleByte && leads_[byte]; }
    // True when `byte` is a whole character by itself, which decodeByte gives.
    bool decodesAlone(unsigned char byte) const { return kind_ == Kind::SingleByte || byte < 0x80; }
    char16_t decodeByte(unsigned char byte) const {
        return kind_ == Kind::SingleByte ? singleBytes_[byte] : char16_t(byte);
    }
    // The character (one or two UTF-16 units) of one complete byte sequence.
    QString decode(const char* bytes, int length) const;
    // The bytes of one character (one or two UTF-16 units), or nothing when the character
    // set has none for it.
    std::optional<QByteArray> encode(QStringView character) const;

private:
    enum class Kind { SingleByte, DoubleByte, Utf8 };
    CodePage(QByteArray name, QByteArray converterName, Kind kind);
    static std::shared_ptr<CodePage> cached(const QByteArray& converterName, Kind kind);

    QByteArray name_;
    Kind kind_;
    bool supported_ = false;
    std::array<bool, 256> leads_{};
    std::array<char16_t, 256> singleBytes_{};
    // One code page serves every document that uses it, on whichever thread reads or writes
    // it: the converters keep state between calls, so each is used under its lock.
    mutable std::mutex decoderLock_;
    mutable QStringDecoder decoder_;
    mutable std::mutex encoderLock_;
    mutable QStringEncoder encoder_;
};

} // namespace wordproc
