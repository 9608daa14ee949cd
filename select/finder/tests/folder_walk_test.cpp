#include "select/finder/folder_walk.h"
#include "select/finder/found_files.h"
#include "select/finder/tests/temp_tree.h"
#include "testsupport/byte_names.h"

#include <QFile>
#include <dirent.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace selection {
namespace {

using ::testing::ElementsAre;
using testing::TempTree;

// Writes down everything the walk reports, in order.
class RecordingSink : public WalkSink {
public:
    explicit RecordingSink(QString root) : root_(std::move(root)) {}
    bool addFile(const QString& path, qint64 length) override {
        events.append(QStringLiteral("file %1 %2").arg(relative(path)).arg(length));
        return true;
    }
    void subfolderWalked(const QString& folder) override {
        events.append(QStringLiteral("done %1").arg(relative(folder)));
    }
    QStringList events;

private:
    QString relative(const QString& path) const {
        return path == root_ ? QStringLiteral(".") : path.mid(root_.size() + 1);
    }
    QString root_;
};

std::vector<std::string> asStd(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

TEST(WalkFolder, OwnFilesFirstThenEachSubfolderDepthFirst) {
    TempTree tree;
    tree.file("b.doc", 3);
    tree.file("a.doc", 2);
    tree.file("c.txt", 5);
    tree.file("notes.rtf", 7);
    tree.file("report.docx", 4);   // a three-letter extension finds longer ones
    tree.file(".hidden.doc", 1);   // hidden files are left out
    tree.file(".secret/x.doc", 1); // so are hidden folders
    tree.file("Zeta/z.doc", 1);
    tree.file("alpha/one.doc", 6);
    tree.file("alpha/inner/deep.rtf", 8);
    tree.file("alpha/inner/skip.txt", 1);
    tree.folder("beta");
    tree.link("alpha/back", "."); // a link to a folder above: never followed

    RecordingSink sink(tree.root());
    EXPECT_EQ(walkFolder(tree.root(), "*.doc;*.rtf", sink), WalkEnd::Completed);
    EXPECT_THAT(asStd(sink.events), ElementsAre("file a.doc 2", "file b.doc 3", "file notes.rtf 7",
                                                "file report.docx 4", "file alpha/one.doc 6",
                                                "file alpha/inner/deep.rtf 8", "done alpha",
                                                "done .", "done .", "file Zeta/z.doc 1", "done ."));
}

TEST(WalkFolder, SymbolicLinkLoopEnds) {
    TempTree tree;
    tree.file("a/b/c.doc");
    tree.link("a/b/up", "a");
    tree.link("a/self", "a");
    RecordingSink sink(tree.root());
    walkFolder(tree.root(), "*.doc", sink);
    EXPECT_THAT(asStd(sink.events), ElementsAre("file a/b/c.doc 1", "done a", "done ."));
}

// Names whose bytes are not valid UTF-8 are walked like any other, files and folders, and
// reported by paths that keep their bytes; a link to such a folder is still not entered.
TEST(WalkFolder, NamesNotValidUtf8AreWalkedWithTheirBytes) {
    TempTree tree;
    if (testsupport::createByteNamed(tree.root(), "caf\xe9.doc", "abc").isEmpty())
        GTEST_SKIP() << "the file system refuses names that are not valid UTF-8";
    tree.file(u"d\u00e9j\u00e0.doc"_qs, 2);
    const QString folder = testsupport::createByteNamedFolder(tree.root(), "\xc9t\xe9");
    testsupport::createByteNamed(folder, "\xff.docx", "12345");
    testsupport::createByteNamed(folder, "skip\xe9.txt", "1");
    tree.link("link", platform::nameFromBytes("\xc9t\xe9"));

    RecordingSink sink(tree.root());
    EXPECT_EQ(walkFolder(tree.root(), "*.doc", sink), WalkEnd::Completed);
    const QString cafe = platform::nameFromBytes("caf\xe9.doc");
    const QString inner = platform::nameFromBytes("\xc9t\xe9/\xff.docx");
    ASSERT_EQ(sink.events.size(), 4) << sink.events.join(u'|').toStdString();
    EXPECT_TRUE(sink.events.mid(0, 2).contains("file " + cafe + " 3"));
    EXPECT_TRUE(sink.events.mid(0, 2).contains(u"file d\u00e9j\u00e0.doc 2"_qs));
    EXPECT_EQ(sink.events.mid(2), (QStringList{"file " + inner + " 5", "done ."}));
}

TEST(WalkFolder, MissingStartFolderFindsNothing) {
    TempTree tree;
    RecordingSink sink(tree.root());
    EXPECT_EQ(walkFolder(tree.path("gone"), "*", sink), WalkEnd::Completed);
    EXPECT_TRUE(sink.events.isEmpty());
}

bool canList(const QString& folder) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir)
        ::closedir(dir);
    return dir != nullptr;
}

// Root reads any folder whatever its permission bits, through two capabilities; this drops
// them from the calling thread's effective set for its lifetime (permitted stays, so they
// come back).
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutPermissionOverride() {
        if (dropped_)
            syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

TEST(WalkFolder, FolderWithoutReadPermissionIsSkippedAndTheWalkGoesOn) {
    TempTree tree;
    tree.file("locked/hidden-inside.doc");
    tree.file("locked/below/deeper.doc");
    tree.file("open/seen.doc");
    const QString locked = tree.path("locked");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    struct Unlock {
        QString path;
        ~Unlock() {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
        }
    } unlock{locked};

    WithoutPermissionOverride asPlainUser;
    if (canList(locked))
        GTEST_SKIP() << "this process reads folders regardless of their permission bits "
                        "(privileged, and the override could not be dropped)";
    RecordingSink sink(tree.root());
    EXPECT_EQ(walkFolder(tree.root(), "*.doc", sink), WalkEnd::Completed);
    EXPECT_THAT(asStd(sink.events), ElementsAre("done .", "file open/seen.doc 1", "done ."));
}

TEST(WalkFolder, LinkToAFileIsThatFileAndOtherKindsAreLeftOut) {
    TempTree tree;
    tree.file("target.txt", 9);
    tree.file("real.doc", 2);
    tree.link("link.doc", "target.txt");    // listed, with the length of what it leads to
    tree.link("broken.doc", "missing.doc"); // leads nowhere: no file
    tree.folder("folder.doc");              // a folder is walked into, never listed
    tree.file("folder.doc/inner.doc", 4);
    ASSERT_EQ(::mkfifo(QFile::encodeName(tree.path("pipe.doc")).constData(), 0600), 0);

    RecordingSink sink(tree.root());
    EXPECT_EQ(walkFolder(tree.root(), "*.doc", sink), WalkEnd::Completed);
    EXPECT_THAT(asStd(sink.events), ElementsAre("file link.doc 9", "file real.doc 2",
                                                "file folder.doc/inner.doc 4", "done ."));
}

TEST(WalkFolder, StartFolderReachedThroughALinkIsWalked) {
    TempTree tree;
    tree.file("real/a.doc", 3);
    tree.file("real/sub/b.doc", 5);
    tree.link("entry", "real");
    RecordingSink sink(tree.root());
    EXPECT_EQ(walkFolder(tree.path("entry"), "*.doc", sink), WalkEnd::Completed);
    EXPECT_THAT(asStd(sink.events),
                ElementsAre("file entry/a.doc 3", "file entry/sub/b.doc 5", "done entry"));
}

// A tree wide and deep enough that folders are read ahead of the walk: the walk must still
// give every file and every finished subfolder in walk order, and a full list must stop it
// exactly after the files that fit.
class WideTree : public ::testing::Test {
protected:
    void SetUp() override { build(QString(), 0); }

    // Folders "d0".."d5" on three levels, each holding "f0.doc".."f2.doc" and one "x.txt";
    // the expected events are written down as the tree is built, in walk order.
    void build(const QString& relative, int depth) {
        const QString prefix = relative.isEmpty() ? QString() : relative + u'/';
        for (int f = 0; f < 3; ++f) {
            const QString file = prefix + QStringLiteral("f%1.doc").arg(f);
            tree_.file(file, f + depth);
            expected_.append(QStringLiteral("file %1 %2").arg(file).arg(f + depth));
            files_.append(tree_.path(file));
        }
        tree_.file(prefix + QStringLiteral("x.txt"));
        if (depth == 3)
            return;
        for (int d = 0; d < 6; ++d) {
            build(prefix + QStringLiteral("d%1").arg(d), depth + 1);
            expected_.append(QStringLiteral("done %1").arg(relative.isEmpty() ? "." : relative));
        }
    }

    TempTree tree_;
    QStringList expected_;
    QStringList files_;
};

TEST_F(WideTree, EveryFileAndFolderInWalkOrder) {
    RecordingSink sink(tree_.root());
    EXPECT_EQ(walkFolder(tree_.root(), "*.doc", sink), WalkEnd::Completed);
    EXPECT_EQ(sink.events, expected_);
}

TEST_F(WideTree, FullListStopsAfterTheFilesThatFit) {
    for (int room : {1, 4, 200, 700}) {
        FoundFiles found(0, {}, room);
        EXPECT_EQ(walkFolder(tree_.root(), "*.doc", found), WalkEnd::Stopped) << room;
        EXPECT_EQ(found.paths(), files_.mid(0, room)) << room;
    }
}

TEST(FoundFiles, CountsAndTotalsAsFloats) {
    QStringList shown;
    FoundFiles found(0, [&](const QString& folder) { shown.append(folder); });
    EXPECT_TRUE(found.addFile("/x/a", 16777217)); // not representable as a float
    EXPECT_TRUE(found.addFile("/x/b", 16777217));
    EXPECT_TRUE(found.addFile("/x/c", 0));
    found.subfolderWalked("/x");
    EXPECT_EQ(found.count(), 3.0f);
    EXPECT_EQ(found.bytes(), 33554432.0f);
    EXPECT_THAT(asStd(found.paths()), ElementsAre("/x/a", "/x/b", "/x/c"));
    EXPECT_THAT(asStd(shown), ElementsAre("/x"));
    EXPECT_FALSE(found.listFull());
}

TEST(FoundFiles, FullListStopsTheWalk) {
    TempTree tree;
    for (const char* name : {"a.doc", "b.doc", "c.doc", "sub/d.doc"})
        tree.file(name, 10);
    // Capacity 4 with one entry already listed: room for three.
    FoundFiles found(1, {}, 4);
    EXPECT_EQ(walkFolder(tree.root(), "*.doc", found), WalkEnd::Stopped);
    EXPECT_TRUE(found.listFull());
    EXPECT_EQ(found.paths().size(), 3);
    EXPECT_EQ(found.count(), 3.0f);
    EXPECT_EQ(found.bytes(), 30.0f);

    FoundFiles none(4, {}, 4);
    EXPECT_FALSE(none.addFile("/x", 1));
    EXPECT_TRUE(none.listFull());
    EXPECT_TRUE(none.paths().isEmpty());
}

} // namespace
} // namespace selection
