// A document that cannot be opened or saved says why in words the user can act on: a full
// disk, a missing permission, a path too long, a password-protected document.
#include "word/word.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/tests/test_files.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

// Each test brings about one real cause of failure, catches the AutomationError and looks for a
// telling phrase in its message. This helper and saveFailure return the message, or a marker in
// angle brackets when nothing was thrown, so an unexpected success fails the phrase check and
// prints the marker. The encrypted documents are built in memory; the disk and permission tests
// need rights from the system and skip without them. Those two also read the file back, to show
// that a failed save left its old bytes.
QString openFailure(const QString& path) {
    try {
        OpenDocument::load(path);
    } catch (const word::AutomationError& error) {
        return error.message();
    }
    return QStringLiteral("<opened>");
}

QString saveFailure(OpenDocument& document) {
    try {
        document.save();
    } catch (const word::AutomationError& error) {
        return error.message();
    }
    return QStringLiteral("<saved>");
}

// A compound file holding the two streams of an encrypted Office Open XML package.
QByteArray encryptedPackage() {
    gsf_init();
    GsfOutput* memory = gsf_output_memory_new();
    // The storage takes a reference of its own on the memory output, so the one held here keeps
    // the bytes readable after the storage has gone.
    GsfOutfile* storage = gsf_outfile_msole_new(memory);
    for (const char* name : {"EncryptionInfo", "EncryptedPackage"}) {
        GsfOutput* stream = gsf_outfile_new_child(storage, name, FALSE);
        // The literal has zero bytes near its start and is shorter than the array, which is
        // zero-filled to 64. Writing sizeof data puts all 64 bytes out; a strlen would stop after
        // the first.
        const char data[64] = "\x04\x00\x04\x00 not the real thing, but shaped like it";
        gsf_output_write(stream, sizeof data, reinterpret_cast<const guint8*>(data));
        gsf_output_close(stream);
        g_object_unref(stream);
    }
    gsf_output_close(GSF_OUTPUT(storage)); // closes the memory it wrote to as well
    g_object_unref(storage);
    // The bytes belong to the memory output, so they are copied before its last reference is
    // dropped.
    const QByteArray bytes(
        reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory))),
        qsizetype(gsf_output_size(memory)));
    g_object_unref(memory);
    return bytes;
}

// An OpenDocument text whose content.xml is stored encrypted, as a password makes it.
QByteArray encryptedOdt() {
    const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.2\">"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\" "
        "manifest:size=\"2000\"><manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" "
        "manifest:checksum=\"AAAA\"><manifest:algorithm manifest:algorithm-name=\"Blowfish CFB\" "
        "manifest:initialisation-vector=\"AAAA\"/><manifest:key-derivation "
        "manifest:key-derivation-name=\"PBKDF2\" manifest:iteration-count=\"1024\" "
        "manifest:salt=\"AAAA\"/></manifest:encryption-data></manifest:file-entry>"
        "</manifest:manifest>";
    // OpenDocument wants the mimetype entry first in the package. The ciphertext has a zero as its
    // fourth byte, so its length of 16 is given; without it the entry would end after three bytes.
    return makeZip(
        {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"},
         {QStringLiteral("content.xml"), QByteArray("\x8f\x13\xa2\x00\x91 ciphertext", 16)},
         {QStringLiteral("META-INF/manifest.xml"), manifest}},
        {QStringLiteral("mimetype")});
}

TEST(FailureReasons, PasswordProtectedDocumentsSayTheyAreEncrypted) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"protected.docx", encryptedPackage()}, {"protected.odt", encryptedOdt()}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeBytes(path, c.bytes);
        const QString why = openFailure(path);
        EXPECT_TRUE(why.contains(QStringLiteral("encrypted")))
            << c.name << ": " << why.toStdString();
        EXPECT_TRUE(why.contains(QStringLiteral("password"))) << why.toStdString();
    }
}

TEST(FailureReasons, AFullDiskSaysDiskFull) {
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    // Mounting needs privileges, hence the skip. The edit below puts 200 * 1024 = 204,800
    // characters into a file system of 64 KiB, so the new content cannot fit.
    if (::mount("verbex-test", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    writeBytes(path, "apple\r\n");
    {
        WordInstance word;
        const auto document = word.open(path);
        // Grows past what the disk holds.
        document->apply({StoryEdit{0, 5, QString(200 * 1024, u'x'), {}}});
        const QString why = saveFailure(*document);
        EXPECT_TRUE(why.contains(QStringLiteral("disk full"))) << why.toStdString();
        EXPECT_FALSE(why.contains(QStringLiteral("Unknown error"))) << why.toStdString();
    }
    // Read before the unmount, while the path still leads into the small file system.
    EXPECT_EQ(readBytes(path), QByteArray("apple\r\n"));
    // Hidden entries are listed too, so a temporary file left by the failed save would show,
    // whatever its name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"notes.txt"});
    ::umount2(mountPoint.constData(), MNT_DETACH);
}

TEST(FailureReasons, AMissingPermissionIsNamed) {
    // Only root can switch to another user here, and root itself would pass the permission checks
    // the test relies on.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    writeBytes(path, "apple\r\n");
    // QTemporaryDir makes a folder for its owner alone. With 0755 the second user can reach the
    // file, but can neither create nor replace anything beside it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    // A second user who may read the document but not write it.
    const pid_t child = ::fork();
    if (child == 0) {
        // Exit codes tell the parent what happened: 3 when the user could not be switched, 1 for a
        // wrong message, 0 for the right one. Leaving by _exit skips the destructors, so the child
        // does not remove the folder the parent still uses.
        int code = 3;
        // The group goes first: once the user is changed, the process may no longer change its
        // group.
        if (::setgid(4321) == 0 && ::setuid(4321) == 0) {
            WordInstance word;
            const auto document = word.open(path);
            document->apply({StoryEdit{0, 5, QStringLiteral("pear"), {}}});
            const QString why = saveFailure(*document);
            code = why.contains(QStringLiteral("No permission to write the file")) ? 0 : 1;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reason names the permission";
    EXPECT_EQ(readBytes(path), QByteArray("apple\r\n"));
}

TEST(FailureReasons, APathTooLongSaysSo) {
    // The file name has 300 + 5 = 305 characters, over the 255 bytes Linux file systems commonly
    // allow for one name, though the whole path of 310 is well within the path limit.
    const QString path = QStringLiteral("/tmp/") + QString(300, u'x') + QStringLiteral(".docx");
    const QString why = openFailure(path);
    EXPECT_TRUE(why.contains(QStringLiteral("too long"))) << why.toStdString();
}

} // namespace
