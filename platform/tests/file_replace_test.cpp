// Saving over a file under faults and with everything a file carries: a full disk, missing
// permissions, long names, symbolic and hard links, owner, group, mode, ACLs, extended
// attributes, and a save killed at a random point.
#include "platform/file_replace.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// An unopenable file comes back as a marker text, not as empty bytes, so a comparison with
// expected content fails visibly and a missing file is not mistaken for an empty one.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// The ASSERT macros return from the function they stand in, so this helper must be void, and a
// failure here does not by itself end the calling test. An existing file is truncated and
// rewritten, which keeps its inode and its links.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every entry of the folder, hidden ones included: a left-over temporary shows here.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The result of stat is not checked: for a path that cannot be examined the zeroed structure comes
// back, with inode 0 and link count 0.
struct stat statOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// An absent attribute, an empty one and one longer than the 4096-byte buffer come back alike, as
// empty bytes. A test that compares two values must therefore first make sure that the expected
// one is not empty.
QByteArray attribute(const QString& path, const char* name) {
    char buffer[4096];
    const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), name, buffer, sizeof buffer);
    return n < 0 ? QByteArray() : QByteArray(buffer, n);
}

bool isRoot() {
    return ::geteuid() == 0;
}

// Runs `work` in a child process as the user `uid` in the group `gid`; the child's text
// comes back (its first line "ok" or "failed", then the error).
QString runAsUser(uid_t uid, gid_t gid, const std::function<QString()>& work) {
    // The pipe is the one way back for a result: after the fork the child works on its own copy of
    // the memory, so whatever `work` changes in captured variables is lost to the parent.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // This text is sent if one of the three identity calls fails, and then `work` does not
        // run. The user id must change last, because a process that has given up root may no
        // longer change its groups. Dropping the supplementary groups keeps root's memberships
        // from granting access.
        QByteArray out = "cannot change user";
        if (::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0)
            out = work().toUtf8();
        (void)!::write(pipeEnds[1], out.constData(), size_t(out.size()));
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray in;
    char buffer[1024];
    ssize_t n;
    // The read gives 0 once the write ends are closed, which is why the parent has closed its own
    // end first. Reading comes before waitpid so that a text larger than the pipe's buffer cannot
    // leave the child blocked in write while the parent waits for it.
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        in.append(buffer, n);
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return QString::fromUtf8(in);
}

// Puts success and error text into one string, so that the outcome can travel through the pipe of
// runAsUser. No stamp of an earlier state is passed.
QString saveAndSay(const QString& path, const QByteArray& bytes) {
    QString error;
    return platform::replaceFileContent(path, bytes, std::nullopt, &error)
               ? QStringLiteral("ok")
               : QStringLiteral("failed\n") + error;
}

// A small file system of its own, for a disk that fills up. Needs the right to mount.
class SmallDisk : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but TearDown still runs; `mounted_` tells it
    // whether there is something to unmount.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        if (::mount("verbex-test", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                    "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); the full-disk case needs root in a system that allows mounts";
        mounted_ = true;
    }
    // The unmount comes before the members are destroyed, so QTemporaryDir then removes the plain
    // folder that lay under the mount. MNT_DETACH detaches the file system even while something in
    // it is still open.
    void TearDown() override {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

TEST_F(SmallDisk, DiskFullSaysSoKeepsTheOriginalAndLeavesNoTemporary) {
    // 1 MiB against a disk of 64 KiB: the content is 16 times what fits, so the write must run out
    // of space, whatever the file system keeps for itself.
    const QByteArray large(1024 * 1024, 'n');
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "hard-linked file" : "single file");
        const QString doc = path("doc.txt");
        writeFile(doc, "old content");
        // The second name takes the save down its other path, where the file must keep its inode
        // and so cannot simply be replaced by a rename.
        if (hardLinked) {
            ASSERT_EQ(::link(QFile::encodeName(doc).constData(),
                             QFile::encodeName(path("other.txt")).constData()),
                      0);
        }
        QString error;
        EXPECT_FALSE(platform::replaceFileContent(doc, large, std::nullopt, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("disk full"))) << error.toStdString();
        EXPECT_EQ(contentOf(doc), QByteArray("old content"));
        const QStringList expected =
            hardLinked ? QStringList{"doc.txt", "other.txt"} : QStringList{"doc.txt"};
        EXPECT_EQ(entriesOf(folder()), expected);
        QFile::remove(path("other.txt"));
    }
}

// A save whose one system call fails: the save fails and says why, and the original is as
// it was with no temporary file beside it. Only past the point of no return does it differ:
// a folder that cannot be flushed after the rename (the new content is in place), and a
// hard-linked file whose in-place rewrite failed (the complete copy beside it stays, named).
TEST(FileReplace, EveryFailingStepFailsTheSave) {
    // What the folder holds after the failed save. Old: the old content and no temporary. New: the
    // new content, although the save reports failure. NewWithCopy: the new content with the hidden
    // copy beside it. NotReached: the call plays no part in that kind of save, and the case is
    // skipped.
    enum Outcome { Old, New, NewWithCopy, NotReached };
    // One row gives the call to fail, its errno, a part of the expected message and the outcome
    // for both kinds of file. For example, a failing "fsync-folder" leaves New for a single file,
    // whose rename has already happened, but Old for a hard-linked one, whose rewrite in place
    // must not have begun by then.
    const struct {
        const char* call;
        int error;
        const char* said;
        Outcome single;
        Outcome hardLinked;
    } cases[] = {
        {"pwrite", ENOSPC, "disk full", Old, Old},
        {"pwrite", EDQUOT, "disk full", Old, Old},
        {"fsync", EIO, "Input/output error", Old, Old},
        {"fsync", ENOSPC, "disk full", Old, Old},
        {"close", EIO, "Input/output error", Old, NewWithCopy},
        {"rename", EIO, "Input/output error", Old, NotReached},
        {"fsync-folder", EIO, "flush the folder", New, Old},
    };
    for (const bool hardLinked : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.call) + (hardLinked ? ", hard-linked" : ""));
            const Outcome outcome = hardLinked ? c.hardLinked : c.single;
            if (outcome == NotReached)
                continue;
            // A fresh folder for each case, so that a copy kept by one case cannot show up in the
            // listing of the next.
            QTemporaryDir dir;
            const QString doc = dir.filePath(QStringLiteral("doc.txt"));
            writeFile(doc, "old content");
            QStringList expected{"doc.txt"};
            if (hardLinked) {
                ASSERT_EQ(::link(QFile::encodeName(doc).constData(),
                                 QFile::encodeName(dir.filePath("other.txt")).constData()),
                          0);
                expected.append(QStringLiteral("other.txt"));
            }
            // `expected` must be in the order entriesOf gives, which is by name: the leading dot
            // puts the copy before "doc.txt", hence prepend.
            if (outcome == NewWithCopy)
                expected.prepend(QStringLiteral(".doc.txt.vbx~"));
            // The save runs in a process of its own because LD_PRELOAD takes effect when a program
            // starts. It also keeps the failing calls away from the test's own file work.
            QProcess save;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VERBEX_FAILING_CALLS));
            // In a sanitizer build the preloaded library comes before the sanitizer's runtime,
            // which refuses to start unless told that this order is intended.
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                   QStringLiteral(":verify_asan_link_order=0"));
            // The library is set up through the environment, so the errno travels as decimal text:
            // EIO, which is 5 on Linux, becomes "5". The folder of this case goes along too.
            environment.insert(QStringLiteral("VERBEX_FAIL_CALL"), QString::fromLatin1(c.call));
            environment.insert(QStringLiteral("VERBEX_FAIL_ERRNO"), QString::number(c.error));
            environment.insert(QStringLiteral("VERBEX_FAIL_DIR"), dir.path());
            save.setProcessEnvironment(environment);
            save.start(QStringLiteral(VERBEX_SAVE_HELPER), {doc, QStringLiteral("new content")});
            // Waits up to 30 seconds. A helper that cannot be started also gives false here, so
            // the checks below do not run on output that was never written.
            ASSERT_TRUE(save.waitForFinished(30000));
            const QString said = QString::fromUtf8(save.readAllStandardOutput());
            EXPECT_EQ(save.exitCode(), 1) << said.toStdString();
            EXPECT_TRUE(said.contains(QString::fromLatin1(c.said))) << said.toStdString();
            // New and NewWithCopy both expect the new content in the file itself; they differ in
            // the listing checked next and in the copy checked after it.
            EXPECT_EQ(contentOf(doc), QByteArray(outcome == Old ? "old content" : "new content"));
            EXPECT_EQ(entriesOf(dir.path()), expected);
            if (outcome == NewWithCopy) {
                EXPECT_TRUE(said.contains(QStringLiteral("complete new content is kept in")));
                EXPECT_EQ(contentOf(dir.filePath(QStringLiteral(".doc.txt.vbx~"))),
                          QByteArray("new content"));
            }
        }
    }
}

// Two refusals: first by the folder, then by the file. QTemporaryDir makes its folder for the
// owner alone, so the outer folder is opened to 0755 as well; otherwise user 4321 could not even
// reach the file and would fail for another reason.
TEST(FileReplace, MissingPermissionIsNamed) {
    if (!isRoot())
        GTEST_SKIP() << "needs root to act as a second user";
    QTemporaryDir dir;
    // A folder the user may not write in, holding a file the user may write.
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString doc = folder + QStringLiteral("/doc.txt");
    writeFile(doc, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(doc).constData(), 4321, 4321), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), 0644), 0);
    // The save runs in the child as user 4321, while the parent, still root, reads the file
    // afterwards without being held back by the permissions under test.
    QString said = runAsUser(4321, 4321, [&] { return saveAndSay(doc, "new"); });
    EXPECT_TRUE(said.startsWith(QStringLiteral("failed"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("No permission to create files in the folder")))
        << said.toStdString();
    EXPECT_EQ(contentOf(doc), QByteArray("old"));

    // A file the user may not write.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    // The reverse case: the folder is open to everyone, but the file is root's with mode 0644, so
    // user 4321 may just read it. POSIX would let that user rename a new file over it, since a
    // rename needs rights on the folder alone. The save must therefore look at the file's own
    // permission and refuse.
    ASSERT_EQ(::chown(QFile::encodeName(doc).constData(), 0, 0), 0);
    said = runAsUser(4321, 4321, [&] { return saveAndSay(doc, "new"); });
    EXPECT_TRUE(said.contains(QStringLiteral("No permission to write the file")))
        << said.toStdString();
    EXPECT_EQ(contentOf(doc), QByteArray("old"));
    EXPECT_EQ(entriesOf(folder), QStringList{"doc.txt"});
}

// One folder name of 300 bytes is beyond the 255 that common Linux file systems allow. The message
// must speak of the length and not merely report a missing folder.
TEST(FileReplace, PathTooLongSaysSo) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QString(300, u'x') + QStringLiteral("/doc.txt"));
    QString error;
    EXPECT_FALSE(platform::replaceFileContent(doc, "new", std::nullopt, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("too long"))) << error.toStdString();
}

// A temporary named like ".doc.txt.vbx~" adds 6 bytes to the file's name: 250 + 6 = 256, one more
// than the usual limit of 255. The second name has just 125 characters but 250 bytes in UTF-8, so
// a length counted in characters would wrongly seem to fit.
TEST(FileReplace, NamesAtTheFileSystemLimitSave) {
    QTemporaryDir dir;
    // 250 bytes, and 250 bytes of two-byte characters: the temporary's name must fit too.
    for (const QString& name : {QString(250, u'n'), QString(125, QChar(0x00E9))}) {
        const QString doc = dir.filePath(name);
        writeFile(doc, "old");
        QString error;
        EXPECT_TRUE(platform::replaceFileContent(doc, "new", std::nullopt, &error))
            << error.toStdString();
        EXPECT_EQ(contentOf(doc), QByteArray("new"));
        EXPECT_EQ(entriesOf(dir.path()), QStringList{name});
        QFile::remove(doc);
    }
}

// The chain is link.txt, then first, then real/doc.txt. Relative targets count from the folder
// that holds the link, not from the current folder, so the save must resolve both steps that way.
TEST(FileReplace, SymbolicLinkStaysAndTheFileItPointsToIsSaved) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("real"))));
    const QString real = dir.filePath(QStringLiteral("real/doc.txt"));
    writeFile(real, "old");
    // A relative link to a link to the file.
    ASSERT_EQ(::symlink("real/doc.txt", QFile::encodeName(dir.filePath("first")).constData()), 0);
    ASSERT_EQ(::symlink("first", QFile::encodeName(dir.filePath("link.txt")).constData()), 0);
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    QString error;
    ASSERT_TRUE(platform::replaceFileContent(link, "new", std::nullopt, &error))
        << error.toStdString();
    EXPECT_EQ(contentOf(real), QByteArray("new"));
    // readlink writes no terminating zero. The zeroed buffer, with one byte held back from the
    // call, keeps `target` a valid C string.
    char target[64] = {};
    ASSERT_GT(::readlink(QFile::encodeName(link).constData(), target, sizeof target - 1), 0)
        << "still a link";
    // The outer link must still name "first": a rename over link.txt itself would have turned it
    // into a plain file and left the real one old.
    EXPECT_STREQ(target, "first");
    EXPECT_EQ(entriesOf(dir.filePath(QStringLiteral("real"))), QStringList{"doc.txt"});
}

TEST(FileReplace, HardLinksStayOneFile) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("doc.txt"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    // The old content has 36 bytes and the new one 3. A rewrite in place that did not cut the file
    // would leave 33 old bytes behind "new", and the content checks below would show them.
    writeFile(doc, "old content, longer than the new one");
    ASSERT_EQ(::link(QFile::encodeName(doc).constData(), QFile::encodeName(other).constData()), 0);
    // The inode tells a rewrite in place from a replacement. After a rename, `doc` would have
    // another inode and a link count of 1, while `other` would still hold the old content.
    const ino_t inode = statOf(doc).st_ino;
    QString error;
    ASSERT_TRUE(platform::replaceFileContent(doc, "new", std::nullopt, &error))
        << error.toStdString();
    EXPECT_EQ(contentOf(doc), QByteArray("new"));
    EXPECT_EQ(contentOf(other), QByteArray("new"));
    EXPECT_EQ(statOf(doc).st_ino, inode);
    EXPECT_EQ(statOf(doc).st_nlink, 2u);
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"doc.txt", "other.txt"}));
}

TEST(FileReplace, OwnerGroupAndModeStay) {
    if (!isRoot())
        GTEST_SKIP() << "needs root to give files to other users";
    struct Case {
        uid_t owner;
        gid_t group;
        mode_t mode;
    };
    // Another user's private file; a group-shared one; setuid and setgid bits.
    const Case cases[] = {
        {4321, 4321, 0640}, {4321, 4400, 0664}, {4321, 4400, 06755}, {0, 4400, 02770}};
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("doc.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1").arg(c.mode, 0, 8).toStdString());
        writeFile(doc, "old");
        // The owner is set before the mode because chown can clear the setuid and setgid bits; the
        // other way round, 06755 could already be 0755 before the save begins.
        ASSERT_EQ(::chown(QFile::encodeName(doc).constData(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), c.mode), 0);
        QString error;
        ASSERT_TRUE(platform::replaceFileContent(doc, "new", std::nullopt, &error))
            << error.toStdString();
        const struct stat st = statOf(doc);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.group);
        // The mask keeps the permission bits with setuid, setgid and sticky, and drops the file
        // type: 0100640 & 07777 is 0640.
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(contentOf(doc), QByteArray("new"));
    }
}

// The member may write the file through its group and may create files in the folder, but without
// root it cannot give a new file to user 4322. A plain replacement would make the member the
// owner, so the save has to keep the existing file's ownership another way.
TEST(FileReplace, AnotherUsersGroupFileKeepsItsOwnerWhenAMemberSaves) {
    if (!isRoot())
        GTEST_SKIP() << "needs root to act as a second user";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString doc = dir.filePath(QStringLiteral("shared.txt"));
    writeFile(doc, "old");
    ASSERT_EQ(::chown(QFile::encodeName(doc).constData(), 4322, 4400), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), 0660), 0);
    // runAsUser drops the supplementary groups, so the right to write comes from 4400 as the
    // child's main group, together with the mode 0660.
    const QString said = runAsUser(4321, 4400, [&] { return saveAndSay(doc, "new"); });
    EXPECT_EQ(said, QStringLiteral("ok"));
    const struct stat st = statOf(doc);
    EXPECT_EQ(st.st_uid, 4322u) << "the owner keeps the file";
    EXPECT_EQ(st.st_gid, 4400u);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(contentOf(doc), QByteArray("new"));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"shared.txt"});
}

TEST(FileReplace, AclsAndExtendedAttributesStay) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("doc.txt"));
    writeFile(doc, "old");
    const QByteArray name = QFile::encodeName(doc);
    if (::setxattr(name.constData(), "user.verbex.note", "kept", 4, 0) != 0)
        GTEST_SKIP() << "the file system here keeps no extended attributes";
    const QString setfacl = QStandardPaths::findExecutable(QStringLiteral("setfacl"));
    if (setfacl.isEmpty())
        GTEST_SKIP() << "setfacl is not installed";
    ASSERT_EQ(QProcess::execute(setfacl, {QStringLiteral("-m"), QStringLiteral("u:4321:rw"), doc}),
              0);
    // The ACL is kept in its raw form and compared byte for byte after the save. The check below
    // that it is not empty matters: two missing ACLs would compare as equal and prove nothing.
    const QByteArray acl = attribute(doc, "system.posix_acl_access");
    ASSERT_FALSE(acl.isEmpty());
    // A default ACL on the folder must not give the saved file an ACL of its own either.
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    // plain.txt is written before the folder gets its default ACL, so it has none. Files created
    // in the folder from then on inherit one, a temporary of the save included, and that must not
    // end up on the saved file.
    writeFile(plain, "old");
    ASSERT_EQ(QProcess::execute(setfacl, {QStringLiteral("-d"), QStringLiteral("-m"),
                                          QStringLiteral("u:4321:r"), dir.path()}),
              0);

    QString error;
    ASSERT_TRUE(platform::replaceFileContent(doc, "new", std::nullopt, &error))
        << error.toStdString();
    EXPECT_EQ(attribute(doc, "user.verbex.note"), QByteArray("kept"));
    EXPECT_EQ(attribute(doc, "system.posix_acl_access"), acl);
    ASSERT_TRUE(platform::replaceFileContent(plain, "new", std::nullopt, &error))
        << error.toStdString();
    EXPECT_TRUE(attribute(plain, "system.posix_acl_access").isEmpty());
    EXPECT_EQ(contentOf(doc), QByteArray("new"));
}

TEST(FileReplace, AFileThatHasGoneIsCreatedAsItWas) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("doc.txt"));
    writeFile(doc, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), 0600), 0);
    // The stamp is taken while the file still exists. After the move below, the path has no file
    // from which the save could read the mode 0600, so the stamp has to carry it.
    const std::optional<platform::FileStamp> stamp = platform::fileStamp(doc);
    ASSERT_TRUE(stamp);
    ASSERT_TRUE(QFile::rename(doc, dir.filePath(QStringLiteral("moved.txt"))));
    QString error;
    ASSERT_TRUE(platform::replaceFileContent(doc, "new", stamp, &error)) << error.toStdString();
    EXPECT_EQ(contentOf(doc), QByteArray("new"));
    EXPECT_EQ(statOf(doc).st_mode & 07777, 0600u);
}

// A save killed at a random point leaves the old content or the new, whole, and no
// temporary file. The one moment POSIX leaves open, between naming the complete copy and
// renaming it over the file (microseconds), can leave that complete copy under the file's
// own temporary name; the next save takes it away.
TEST(FileReplace, KillDuringSaveLeavesOldOrNewAndNoTemporary) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("doc.txt"));
    const QString leftOver = dir.filePath(QStringLiteral(".doc.txt.vbx~"));
    // The two contents differ in both letter and length, 524288 bytes against 307200, so a cut-off
    // or mixed file equals neither of them.
    const QByteArray first(512 * 1024, 'a');
    const QByteArray second(300 * 1024, 'b');
    writeFile(doc, first);
    for (int trial = 0; trial < 50; ++trial) {
        SCOPED_TRACE(trial);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child saves without end and leaves this loop just by being killed, so it does not go
        // on into the test's own checks. Round 0 writes `second`, round 1 `first`, and so on by
        // turns.
        if (child == 0) {
            for (int round = 0;; ++round)
                platform::replaceFileContent(doc, round % 2 ? first : second);
        }
        ::usleep(useconds_t(QRandomGenerator::global()->bounded(1000, 60000)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for by now, so nothing changes the folder while it is
        // examined. The kill came between 1 and 60 milliseconds after the fork.
        const QByteArray now = contentOf(doc);
        EXPECT_TRUE(now == first || now == second) << "length " << now.size();
        const QStringList entries = entriesOf(dir.path());
        // A second entry is accepted just as the complete copy under the known name. Saving `now`
        // again keeps the content as it is and must clear the copy away, so the next trial starts
        // with one file.
        if (entries.size() == 2) {
            EXPECT_EQ(entries, (QStringList{".doc.txt.vbx~", "doc.txt"}));
            const QByteArray copy = contentOf(leftOver);
            EXPECT_TRUE(copy == first || copy == second) << "a complete copy only";
            ASSERT_TRUE(platform::replaceFileContent(doc, now));
        }
        EXPECT_EQ(entriesOf(dir.path()), QStringList{"doc.txt"});
    }
}

} // namespace
