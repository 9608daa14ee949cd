// A look inside a compound file (OLE2 structured storage, the container of Word 97-2003
// documents and of password-protected Office Open XML packages) through libgsf.
#pragma once

#include <QByteArray>

namespace wordproc {

// True when `bytes` are a readable compound file whose root holds a stream of that name.
bool compoundFileHasStream(const QByteArray& bytes, const char* name);

// A password-protected Word (or other Office Open XML) document: the package is encrypted
// and stored as the stream "EncryptedPackage" of a compound file.
inline bool isEncryptedOfficePackage(const QByteArray& bytes) {
    return compoundFileHasStream(bytes, "EncryptedPackage");
}

} // namespace wordproc
