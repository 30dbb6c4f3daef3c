// Document files on disk: the type by name, plain text, what may be opened,
// saving, and files as other programs write them.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "doc_dump.h"
#include "platform/rtf/document_io.h"
#include "platform/rtf/file_calls.h"
#include "platform/text_format.h"
#include "tests/child_process.h"
#include "tests/failing_calls.h"

namespace platform {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
  return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
  ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(DocumentFiles, TypeComesFromTheLastThreeCharacters) {
  const struct {
    const char* path;
    bool rtf;
  } cases[] = {
      {"letter.qxd", true},  {"LETTER.RTF", true},   {"letter.Qxd", true}, {"/a/b.rtf", true},
      {"noteqxd", true},     {"letter.qxd.bak", false}, {"notes.txt", false}, {"\"a.qxd\"", false},
      {"xd", false},         {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsRtfName(QString::fromUtf8(c.path)), c.rtf) << c.path;
}

TEST(DocumentFiles, PlainTextIsOneByteOneGlyph) {
  QByteArray bytes;
  for (int c = 0; c < 256; ++c) {
    if (c != 10 && c != 13) bytes += static_cast<char>(c);
  }
  QTextDocument doc;
  ReadPlainText(bytes, doc);
  EXPECT_EQ(GlyphsOf(doc), bytes);
  EXPECT_EQ(doc.blockCount(), 1);
}

TEST(DocumentFiles, PlainTextLineEndsAreParagraphBreaks) {
  const struct {
    QByteArray bytes;
    QByteArray glyphs;  // with 13 10 between paragraphs
  } cases[] = {
      {"a\r\nb\rc\nd", "a\r\nb\r\nc\r\nd"},
      {"a\n\rb", "a\r\n\r\nb"},
      {"a\r\r\n", "a\r\n\r\n"},
      {"abc\n", "abc\r\n"},
      {"\n", "\r\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    QTextDocument doc;
    ReadPlainText(c.bytes, doc);
    EXPECT_EQ(GlyphsOf(doc), c.glyphs) << c.bytes.toHex().constData();
  }
}

class DocumentFileTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  QStringList Files() const {
    return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  }
  // The same, readable where a test fails.
  std::string Listing() const { return Files().join(' ').toStdString(); }
  QTemporaryDir dir_;
};

// The save's two ways of writing: into a file without a name, where the file
// system has them, and else into a named one. The second is reached on any
// file system: there the opening of an unnamed file fails as it fails on one
// that has none.
enum class Writing { Unnamed, Named };

// Runs body in a child process, with the writing asked for. "no filter" when
// this kernel cannot make the calls fail.
std::optional<std::string> InChild(Writing writing, const std::function<std::string()>& body) {
  return test_support::RunInChild([&]() -> std::string {
    constexpr uint32_t kUnnamed = O_TMPFILE & ~O_DIRECTORY;
    if (writing == Writing::Named &&
        !test_support::FailCalls({
#ifdef SYS_open
            {SYS_open, EOPNOTSUPP, 1, kUnnamed},
#endif
            {SYS_openat, EOPNOTSUPP, 2, kUnnamed}})) {
      return "no filter";
    }
    return body();
  });
}

bool HasUnnamedFiles(const QString& folder) {
  const int fd =
      open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// The tests of a save that run once for each way of writing; a way this
// system cannot take here is skipped.
class SaveTest : public DocumentFileTest, public ::testing::WithParamInterface<Writing> {
 protected:
  void SetUp() override {
    if (GetParam() == Writing::Unnamed && !HasUnnamedFiles(dir_.path())) {
      GTEST_SKIP() << "the test folder's file system has no unnamed files (O_TMPFILE)";
    }
    const auto probe = platform::InChild(GetParam(), [] { return "run"; });
    if (probe && *probe == "no filter") {
      GTEST_SKIP() << "system calls cannot be made to fail here";
    }
  }
  std::optional<std::string> InChild(const std::function<std::string()>& body) const {
    return platform::InChild(GetParam(), body);
  }
};

INSTANTIATE_TEST_SUITE_P(Writing, SaveTest, ::testing::Values(Writing::Unnamed, Writing::Named),
                         [](const ::testing::TestParamInfo<Writing>& info) {
                           return info.param == Writing::Unnamed ? "Unnamed" : "Named";
                         });

std::string Result(SaveResult result) {
  switch (result) {
    case SaveResult::Saved: return "saved";
    case SaveResult::TooLarge: return "too large";
    case SaveResult::Failed: return "failed";
  }
  return "?";
}

// The test user, whom the tests of a save without privileges save as: nobody
// where the tests run as root, else the tests' own user, who has none.
constexpr uid_t kNobody = 65534;

uid_t TestUser() { return geteuid() == 0 ? kNobody : geteuid(); }

// Makes a file or folder the test user's own.
void GiveToTestUser(const QString& path) {
  if (geteuid() == 0) {
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
  }
}

// In a child, becomes the test user; false where it cannot.
bool BecomeTestUser() {
  return geteuid() != 0 ||
         (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
          setresuid(kNobody, kNobody, kNobody) == 0);
}

// A save ended by the kernel half way through its writing, as a writer that
// meets a file-size limit is ended where the signal keeps its default: in a
// child, as the test user when asked. What the child reports when it was not
// ended (nullopt when it was).
std::optional<std::string> KilledSave(Writing writing, const QString& path,
                                      const QTextDocument& doc, bool asTestUser = false) {
  const rlim_t half = rlim_t(WriteRtf(doc).size() / 2);
  return InChild(writing, [&]() -> std::string {
    if (asTestUser && !BecomeTestUser()) return "no user";
    const rlimit noCore{0, 0};
    const rlimit limit{half, half};
    signal(SIGXFSZ, SIG_DFL);
    if (setrlimit(RLIMIT_CORE, &noCore) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      return "no limit";
    }
    return Result(SaveRtfFile(path, doc)) + " and not killed";
  });
}

// A name of Bangla consonants, three bytes each in UTF-8, then tail.
QString BanglaName(int letters, const char* tail) {
  QString name;
  for (int i = 0; i < letters; ++i) name += QChar(0x0995 + i % 20);
  return name + QString::fromUtf8(tail);
}

TEST_F(DocumentFileTest, OpensByName) {
  const QByteArray rtf = "{\\rtf1 {\\b x}\\par y}";
  WriteAll(Path("a.qxd"), rtf);
  WriteAll(Path("a.txt"), rtf);
  QTextDocument doc;
  ASSERT_TRUE(LoadDocumentFile(Path("a.qxd"), doc));
  EXPECT_EQ(GlyphsOf(doc), "x\r\ny");
  ASSERT_TRUE(LoadDocumentFile(Path("a.txt"), doc));
  EXPECT_EQ(GlyphsOf(doc), rtf);
}

TEST_F(DocumentFileTest, FailuresLeaveTheDocumentUnchanged) {
  WriteAll(Path("text.qxd"), "plain words, not RTF");
  WriteAll(Path("big.rtf"), "{\\rtf1 x}");
  // Sparse, so quick: the open path refuses a file a byte over the real limit.
  ASSERT_TRUE(QFile::resize(Path("big.rtf"), kMaxDocumentFileBytes + 1));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.qxd")));
  ASSERT_EQ(mkfifo(Path("pipe.qxd").toLocal8Bit().constData(), 0600), 0);
  for (const char* name : {"text.qxd", "big.rtf", "folder.qxd", "pipe.qxd", "missing.qxd"}) {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("kept"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(LoadDocumentFile(Path(name), doc)) << name;
    EXPECT_LT(timer.elapsed(), 2000) << name;
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("kept")) << name;
  }
}

TEST_F(DocumentFileTest, SaveReplacesTheWholeFileAndReadsBack) {
  WriteAll(Path("doc.qxd"), QByteArray(100000, 'x'));  // longer than what is saved
  QTextDocument doc;
  ReadPlainText("one\r\ntwo \xe9\t{}\\", doc);
  ASSERT_EQ(SaveRtfFile(Path("doc.qxd"), doc), SaveResult::Saved);
  EXPECT_EQ(ReadAll(Path("doc.qxd")), WriteRtf(doc));
  QTextDocument back;
  ASSERT_TRUE(LoadDocumentFile(Path("doc.qxd"), back));
  EXPECT_EQ(GlyphsOf(back), GlyphsOf(doc));
  EXPECT_EQ(back.characterCount(), doc.characterCount());
  // Every save writes RTF, whatever the name.
  ASSERT_EQ(SaveRtfFile(Path("notes.txt"), doc), SaveResult::Saved);
  EXPECT_TRUE(ReadAll(Path("notes.txt")).startsWith("{\\rtf1"));
}

TEST_F(DocumentFileTest, AFailedSaveReportsIt) {
  QTextDocument doc;
  ReadPlainText("x", doc);
  EXPECT_EQ(SaveRtfFile(Path("no/such/folder/doc.qxd"), doc), SaveResult::Failed);
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.qxd")));
  EXPECT_EQ(SaveRtfFile(Path("folder.qxd"), doc), SaveResult::Failed);
  EXPECT_TRUE(QFileInfo(Path("folder.qxd")).isDir());
}

// The load limit at its boundary, under a limit of a few KB: a file of
// exactly the limit opens, a byte more is refused (the real limit, 64 MiB, is
// what FailuresLeaveTheDocumentUnchanged meets).
TEST_F(DocumentFileTest, AFileOfTheLoadLimitOpensAndOneByteMoreIsRefused) {
  constexpr qint64 kLimit = 4096;
  const QByteArray rtf = "{\\rtf1 " + QByteArray(kLimit - 8, 'x') + "}";
  ASSERT_EQ(rtf.size(), kLimit);
  const struct {
    const char* name;
    QByteArray bytes;
    qsizetype glyphs;
  } cases[] = {
      {"limit.txt", QByteArray(kLimit, 'x'), kLimit},
      {"limit.qxd", rtf, kLimit - 8},
  };
  for (const auto& c : cases) {
    WriteAll(Path(c.name), c.bytes);
    QTextDocument doc;
    ASSERT_TRUE(LoadDocumentFile(Path(c.name), doc, kLimit)) << c.name;
    EXPECT_EQ(GlyphsOf(doc).size(), c.glyphs) << c.name;
    WriteAll(Path(c.name), c.bytes + "x");
    doc.setPlainText(QStringLiteral("kept"));
    EXPECT_FALSE(LoadDocumentFile(Path(c.name), doc, kLimit)) << c.name;
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("kept")) << c.name;
  }
}

// Whatever is saved can be opened again: a file that would pass the load
// limit is refused before anything is written. Under a limit of a few KB;
// the frame's test of the message meets the real one.
TEST_F(DocumentFileTest, ASaveLargerThanTheLoadLimitIsRefusedAndTheOldFileKept) {
  constexpr qint64 kLimit = 8192;
  // Short runs of changing formats, then glyphs that each take four bytes in
  // the file, up to a few bytes under the limit.
  QTextDocument doc;
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  QTextCharFormat f;
  for (int run = 0; run < 100; ++run) {
    f.setFontWeight(run % 2 ? QFont::Bold : QFont::Normal);
    f.setFontItalic(run % 3 == 0);
    f.setFontPointSize(run % 5 == 0 ? 14 : 12);
    cursor.insertText(QStringLiteral("ab"), f);
    if (run % 10 == 9) cursor.insertBlock();
  }
  cursor.insertText(QString(StoredChar(0xE9)));
  const qsizetype room = kLimit - WriteRtf(doc).size();
  ASSERT_GT(room, 400);
  cursor.insertText(QString(room / 4, StoredChar(0xE9)));
  cursor.endEditBlock();
  const qsizetype size = WriteRtf(doc).size();
  ASSERT_GT(size, kLimit - 4);
  ASSERT_LE(size, kLimit);

  ASSERT_EQ(SaveRtfFile(Path("big.qxd"), doc, kLimit), SaveResult::Saved);
  QTextDocument back;
  ASSERT_TRUE(LoadDocumentFile(Path("big.qxd"), back, kLimit));
  EXPECT_EQ(back.characterCount(), doc.characterCount());
  EXPECT_EQ(GlyphsOf(back), GlyphsOf(doc));

  const QByteArray old = ReadAll(Path("big.qxd"));
  cursor.insertText(QString(StoredChar(0xE9)));
  EXPECT_EQ(SaveRtfFile(Path("big.qxd"), doc, kLimit), SaveResult::TooLarge);
  EXPECT_EQ(ReadAll(Path("big.qxd")), old);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("big.qxd")});
}

// A disk that fills up in the middle of a save: whether the RTF fits in the
// first buffer of the writing or not, the save fails, the old file stays
// byte for byte and no other file is left beside it. A file of exactly the
// room left is saved.
TEST_F(DocumentFileTest, ASaveThatCannotFinishLeavesTheOldFileWhole) {
  const QByteArray old = "{\\rtf1 the old text\\par}";
  const qsizetype frame = [] {
    QTextDocument empty;
    return WriteRtf(empty).size();
  }();
  for (const qsizetype size : {1024, 16 * 1024, 64 * 1024}) {
    QTextDocument doc;
    ReadPlainText(QByteArray(size - frame, 'y'), doc);
    ASSERT_EQ(WriteRtf(doc).size(), size);
    const struct {
      qsizetype room;
      bool saved;
    } limits[] = {{0, false}, {size / 2, false}, {size - 1, false}, {size, true}};
    for (const auto& limit : limits) {
      SCOPED_TRACE(testing::Message() << size << " bytes of RTF, room for " << limit.room);
      WriteAll(Path("doc.qxd"), old);
      const auto result = test_support::RunUnderFileSizeLimit(limit.room, [&] {
        return SaveRtfFile(Path("doc.qxd"), doc) == SaveResult::Saved ? "saved" : "failed";
      });
      ASSERT_TRUE(result);
      EXPECT_EQ(*result, limit.saved ? "saved" : "failed");
      EXPECT_EQ(ReadAll(Path("doc.qxd")), limit.saved ? WriteRtf(doc) : old);
      EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
                QStringList{QStringLiteral("doc.qxd")});
    }
  }
}

// The same on a file system that is really full, where one can be mounted:
// a small tmpfs, in a mount namespace of the child's own.
TEST_F(DocumentFileTest, ASaveOnAFullDiskLeavesTheOldFileWhole) {
  constexpr qsizetype kPage = 4096;
  const QByteArray old = "{\\rtf1 the old text\\par}";
  const QByteArray folder = QFile::encodeName(dir_.path());
  for (const qsizetype size : {1024, 16 * 1024, 64 * 1024}) {
    QTextDocument doc;
    ReadPlainText(QByteArray(size, 'y'), doc);
    // The free space: none or half of what the save needs, then enough.
    for (const qsizetype room : {size / 2 / kPage * kPage, size + 2 * kPage}) {
      SCOPED_TRACE(testing::Message() << size << " glyphs, " << room << " bytes free");
      const auto report = test_support::RunInChild([&]() -> std::string {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.constData(), "tmpfs", 0, "size=256k") != 0) {
          return "no mount";
        }
        WriteAll(Path("doc.qxd"), old);
        QFile filler(Path("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return "no filler";
        const QByteArray page(kPage, 'f');
        while (filler.write(page) == kPage) {
        }
        if (!filler.resize(filler.size() / kPage * kPage - room)) return "no room";
        filler.close();
        std::string out = SaveRtfFile(Path("doc.qxd"), doc) == SaveResult::Saved ? "saved" : "failed";
        out += ReadAll(Path("doc.qxd")) == old ? ", old file" : ", new file";
        if (ReadAll(Path("doc.qxd")) == WriteRtf(doc)) out += " written whole";
        out += ", files:";
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden)) {
          out += ' ' + name.toStdString();
        }
        return out;
      });
      ASSERT_TRUE(report);
      if (*report == "no mount") GTEST_SKIP() << "no tmpfs can be mounted here";
      EXPECT_EQ(*report, room < size ? "failed, old file, files: doc.qxd filler"
                                     : "saved, new file written whole, files: doc.qxd filler");
    }
  }
}

// The new file takes the old one's place as the file it was: its permissions
// stay, and a link to it stays a link; a new file gets the permissions any new
// file gets.
TEST_F(DocumentFileTest, ASaveKeepsTheFilesPermissionsAndLinks) {
  QTextDocument doc;
  ReadPlainText("new", doc);
  WriteAll(Path("private.qxd"), "old");
  ASSERT_TRUE(QFile::setPermissions(Path("private.qxd"),
                                    QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup));
  ASSERT_EQ(SaveRtfFile(Path("private.qxd"), doc), SaveResult::Saved);
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(Path("private.qxd")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadAll(Path("private.qxd")), WriteRtf(doc));

  ASSERT_TRUE(QFile::link(Path("private.qxd"), Path("link.qxd")));
  ReadPlainText("newer", doc);
  ASSERT_EQ(SaveRtfFile(Path("link.qxd"), doc), SaveResult::Saved);
  EXPECT_TRUE(QFileInfo(Path("link.qxd")).isSymLink());
  EXPECT_EQ(ReadAll(Path("private.qxd")), WriteRtf(doc));
  ASSERT_EQ(stat(QFile::encodeName(Path("private.qxd")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  const mode_t mask = umask(022);
  umask(mask);
  ASSERT_EQ(SaveRtfFile(Path("fresh.qxd"), doc), SaveResult::Saved);
  ASSERT_EQ(stat(QFile::encodeName(Path("fresh.qxd")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
}

// Any name the folder takes, up to its 255 bytes, is saved under, as a new
// file and over the old one; a longer one fails.
TEST_P(SaveTest, ASaveTakesAnyNameTheFolderTakes) {
  const struct {
    int letters;
    const char* tail;
    qsizetype bytes;
    bool saved;
  } names[] = {
      {82, ".rtf", 250, true},
      {83, ".rtf", 253, true},
      {83, "ab.rtf", 255, true},
      {84, ".rtf", 256, false},
  };
  for (const auto& n : names) {
    const QString name = BanglaName(n.letters, n.tail);
    ASSERT_EQ(name.toUtf8().size(), n.bytes);
    SCOPED_TRACE(testing::Message() << n.bytes << " bytes");
    const QString path = dir_.filePath(name);
    QTextDocument doc;
    const auto report = InChild([&] {
      ReadPlainText("first", doc);
      std::string out = Result(SaveRtfFile(path, doc));
      ReadPlainText("second", doc);
      return out + ", then " + Result(SaveRtfFile(path, doc));
    });
    ASSERT_TRUE(report);
    if (!n.saved) {
      ASSERT_EQ(*report, "failed, then failed");
      EXPECT_EQ(Listing(), "");
      continue;
    }
    ASSERT_EQ(*report, "saved, then saved");
    ReadPlainText("second", doc);
    EXPECT_EQ(ReadAll(path), WriteRtf(doc));
    EXPECT_EQ(Listing(), name.toStdString());
    ASSERT_TRUE(QFile::remove(path));
  }
}

// Under a limit on the size of files, the program as it runs once its
// start-up is done, the signal the limit raises at its default until then:
// the save reports its failure, the old file stays as it was, and the
// program lives on.
TEST_P(SaveTest, AFileSizeLimitFailsTheSaveAndTheProgramLivesOn) {
  const QByteArray old = "{\\rtf1 the old text\\par}";
  WriteAll(Path("doc.qxd"), old);
  QTextDocument doc;
  ReadPlainText(QByteArray(64 * 1024, 'y'), doc);
  const auto report = InChild([&]() -> std::string {
    signal(SIGXFSZ, SIG_DFL);
    ReportFileSizeLimitAsWriteFailure();
    const rlimit noCore{0, 0};
    const rlimit limit{16 * 1024, 16 * 1024};
    if (setrlimit(RLIMIT_CORE, &noCore) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      return "no limit";
    }
    return Result(SaveRtfFile(Path("doc.qxd"), doc)) + ", still running";
  });
  ASSERT_TRUE(report) << "the save ended the program";
  EXPECT_EQ(*report, "failed, still running");
  EXPECT_EQ(ReadAll(Path("doc.qxd")), old);
  EXPECT_EQ(Listing(), "doc.qxd");
}

// A save killed while it writes leaves nothing where the file system has
// unnamed files.
TEST_F(DocumentFileTest, ASaveKilledWhileItWritesUnnamedLeavesNothing) {
  if (!HasUnnamedFiles(dir_.path())) {
    GTEST_SKIP() << "the test folder's file system has no unnamed files (O_TMPFILE)";
  }
  const QByteArray old = "{\\rtf1 the old text\\par}";
  WriteAll(Path("doc.qxd"), old);
  QTextDocument doc;
  ReadPlainText(QByteArray(64 * 1024, 'y'), doc);
  const auto report = KilledSave(Writing::Unnamed, Path("doc.qxd"), doc);
  EXPECT_FALSE(report) << *report;
  EXPECT_EQ(ReadAll(Path("doc.qxd")), old);
  EXPECT_EQ(Listing(), "doc.qxd");
}

// Where the file system has no unnamed files, the partial file a killed save
// leaves is removed by the next save of the same document, and nothing else
// is: not a user's file beside it, not another document's leftover, not the
// file of a save of the document that still runs (until it ends).
TEST_F(DocumentFileTest, WhatAKilledSaveLeftIsRemovedByTheNextSaveAndNothingElse) {
  const QByteArray old = "{\\rtf1 the old text\\par}";
  QTextDocument doc;
  ReadPlainText(QByteArray(64 * 1024, 'y'), doc);
  const QByteArray bytes = WriteRtf(doc);
  WriteAll(Path("doc.qxd"), old);
  WriteAll(Path("other.qxd"), old);
  const auto killedSave = [&](const char* name) -> QString {
    const auto report = KilledSave(Writing::Named, Path(name), doc);
    if (report) return QString::fromStdString(*report);
    EXPECT_EQ(ReadAll(Path(name)), old) << name;
    QStringList left = Files();
    for (const char* kept : {"doc.qxd", "other.qxd"}) left.removeOne(QString::fromUtf8(kept));
    return left.join(' ');
  };
  const QString leftover = killedSave("doc.qxd");
  if (leftover == QStringLiteral("no filter")) {
    GTEST_SKIP() << "system calls cannot be made to fail here";
  }
  ASSERT_FALSE(leftover.isEmpty());
  ASSERT_FALSE(leftover.contains(' ')) << qPrintable(leftover);
  EXPECT_EQ(QFileInfo(dir_.filePath(leftover)).size(), bytes.size() / 2);
  const QString both = killedSave("other.qxd");
  QString otherLeftover = both;
  otherLeftover.remove(leftover).remove(' ');
  ASSERT_FALSE(otherLeftover.isEmpty()) << qPrintable(both);

  // What a running save of doc.qxd holds, named as its files are; a user's
  // copy of the document, a symbolic link and a second name of that copy
  // among the temporaries.
  const QString held = leftover.chopped(6) + QStringLiteral("HELD00");
  const QString link = leftover.chopped(6) + QStringLiteral("link00");
  const QString hardLink = leftover.chopped(6) + QStringLiteral("hard00");
  WriteAll(dir_.filePath(held), "being written");
  WriteAll(Path("doc.qxd.backup"), old);
  ASSERT_TRUE(QFile::link(Path("doc.qxd.backup"), dir_.filePath(link)));
  ASSERT_EQ(::link(QFile::encodeName(Path("doc.qxd.backup")).constData(),
                   QFile::encodeName(dir_.filePath(hardLink)).constData()),
            0);
  const int holder = open(QFile::encodeName(dir_.filePath(held)).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);

  ASSERT_EQ(SaveRtfFile(Path("doc.qxd"), doc), SaveResult::Saved);
  EXPECT_EQ(ReadAll(Path("doc.qxd")), bytes);
  QStringList kept = {QStringLiteral("doc.qxd"), QStringLiteral("doc.qxd.backup"),
                      QStringLiteral("other.qxd"), otherLeftover, held, link, hardLink};
  kept.sort();
  EXPECT_EQ(Listing(), kept.join(' ').toStdString());
  EXPECT_EQ(ReadAll(Path("doc.qxd.backup")), old);
  EXPECT_EQ(ReadAll(dir_.filePath(held)), "being written");

  // Once that save has ended, what it left goes with the next save.
  close(holder);
  ASSERT_EQ(SaveRtfFile(Path("doc.qxd"), doc), SaveResult::Saved);
  kept.removeOne(held);
  EXPECT_EQ(Listing(), kept.join(' ').toStdString());
}

// A document its user may write but not read leaves a leftover they may
// write but not read: their next save removes it all the same. As the test
// user; a second name of a user's file among the leftovers' names stays.
TEST_F(DocumentFileTest, TheLeftoverOfADocumentTheUserMayNotReadIsRemoved) {
  const QByteArray old = "{\\rtf1 the old text\\par}";
  QTextDocument doc;
  ReadPlainText(QByteArray(64 * 1024, 'y'), doc);
  const QByteArray path = QFile::encodeName(Path("doc.qxd"));
  ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
  GiveToTestUser(dir_.path());
  WriteAll(Path("doc.qxd"), old);
  GiveToTestUser(Path("doc.qxd"));
  ASSERT_EQ(chmod(path.constData(), 0200), 0);

  const auto killed = KilledSave(Writing::Named, Path("doc.qxd"), doc, true);
  if (killed && *killed == "no filter") GTEST_SKIP() << "system calls cannot be made to fail here";
  ASSERT_FALSE(killed) << *killed;
  QStringList left = Files();
  left.removeOne(QStringLiteral("doc.qxd"));
  ASSERT_EQ(left.size(), 1) << qPrintable(left.join(' '));
  const QString leftover = left[0];
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(dir_.filePath(leftover)).constData(), &st), 0);
  ASSERT_EQ(st.st_mode & 0777, 0200u);
  ASSERT_EQ(st.st_uid, TestUser());

  const QString hardLink = leftover.chopped(6) + QStringLiteral("hard00");
  WriteAll(Path("mine"), "the user's");
  GiveToTestUser(Path("mine"));
  ASSERT_EQ(::link(QFile::encodeName(Path("mine")).constData(),
                   QFile::encodeName(dir_.filePath(hardLink)).constData()),
            0);

  const auto report = InChild(Writing::Unnamed, [&]() -> std::string {
    if (!BecomeTestUser()) return "no user";
    return Result(SaveRtfFile(Path("doc.qxd"), doc));
  });
  ASSERT_TRUE(report);
  EXPECT_EQ(*report, "saved");
  QStringList kept = {QStringLiteral("doc.qxd"), QStringLiteral("mine"), hardLink};
  kept.sort();
  EXPECT_EQ(Listing(), kept.join(' ').toStdString());
  EXPECT_EQ(ReadAll(Path("mine")), "the user's");
  ASSERT_EQ(chmod(path.constData(), 0600), 0);
  EXPECT_EQ(ReadAll(Path("doc.qxd")), WriteRtf(doc));
}

// A saved file keeps its owner, group and permission bits, set-id bits aside.
// Where the permissions cannot be set (a file system that keeps none, here a
// failing fchmod), it keeps the old mode narrowed by the umask, never less. A
// user who cannot give the file to its owner keeps its group where it is
// theirs. The file is another user's where the tests may give it away, else
// the tests' own.
TEST_P(SaveTest, ASaveKeepsTheFilesOwnerGroupAndPermissions) {
  constexpr gid_t kGroup = 4322;
  const struct {
    mode_t mode;
    mode_t umask;
    bool fchmodFails;
    bool asUser;  // as nobody, in the file's group, else as the tests run
    mode_t saved;
  } rows[] = {
      {0640, 022, false, false, 0640},
      {0664, 027, false, false, 0664},
      {0600, 022, false, false, 0600},
      {02775, 022, false, false, 0775},
      {0640, 022, true, false, 0640},
      {0664, 022, true, false, 0644},
      {0664, 027, true, false, 0640},
      {0600, 022, true, false, 0600},
      {0664, 022, false, true, 0664},
  };
  const QByteArray path = QFile::encodeName(Path("doc.qxd"));
  WriteAll(Path("doc.qxd"), "old");
  const bool privileged = chown(path.constData(), 4321, kGroup) == 0;
  const uid_t owner = privileged ? 4321 : geteuid();
  const gid_t group = privileged ? kGroup : getegid();
  // Room for nobody to write in.
  ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
  QTextDocument doc;
  ReadPlainText("new", doc);
  for (const auto& row : rows) {
    if (row.asUser && !privileged) continue;
    SCOPED_TRACE(testing::Message() << std::oct << row.mode << " umask " << row.umask
                                    << (row.fchmodFails ? " fchmod fails" : "")
                                    << (row.asUser ? " as nobody" : ""));
    WriteAll(Path("doc.qxd"), "old");
    ASSERT_EQ(chown(path.constData(), owner, group), 0);
    ASSERT_EQ(chmod(path.constData(), row.mode), 0);
    const auto report = InChild([&]() -> std::string {
      umask(row.umask);
      if (row.asUser &&
          (setgroups(1, &kGroup) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
           setresuid(kNobody, kNobody, kNobody) != 0)) {
        return "no user";
      }
      if (row.fchmodFails && !test_support::FailCalls({{SYS_fchmod, EPERM}})) return "no filter";
      return Result(SaveRtfFile(Path("doc.qxd"), doc));
    });
    ASSERT_TRUE(report);
    if (*report == "no filter") GTEST_SKIP() << "system calls cannot be made to fail here";
    EXPECT_EQ(*report, "saved");
    EXPECT_EQ(ReadAll(Path("doc.qxd")), WriteRtf(doc));
    struct stat st {};
    ASSERT_EQ(stat(path.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, row.saved) << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(st.st_uid, row.asUser ? kNobody : owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(Listing(), "doc.qxd");
  }
  if (!privileged) {
    GTEST_SKIP() << "giving a file to another user needs privileges: the file was the tests' "
                    "own, and the save as another user did not run";
  }
}

// A user without privileges saves in a folder of their own and leaves
// nothing else there, also where they may write in it but not read it; in a
// folder they may not write, the save fails and the file they may write stays
// as it was.
TEST_P(SaveTest, ASaveWithoutPrivilegesNeedsAFolderTheUserMayWrite) {
  const QByteArray folder = QFile::encodeName(dir_.path());
  QTextDocument doc;
  ReadPlainText("new", doc);
  const struct {
    const char* what;
    bool ownFolder;
    mode_t mode;
  } rows[] = {
      {"a folder of their own", true, 0755},
      {"a folder of their own they may write but not read", true, 0333},
      {"a folder they may not write", false, 0555},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    WriteAll(Path("doc.qxd"), "old");
    GiveToTestUser(Path("doc.qxd"));
    // Root is let write anywhere: the folder is another user's; the tests'
    // own user is not, and is simply refused.
    if (geteuid() == 0) {
      ASSERT_EQ(chown(folder.constData(), row.ownFolder ? kNobody : 0, 0), 0);
    }
    ASSERT_EQ(chmod(folder.constData(), row.ownFolder || geteuid() != 0 ? row.mode : 0755), 0);
    const auto report = InChild([&]() -> std::string {
      if (!BecomeTestUser()) return "no user";
      return Result(SaveRtfFile(Path("doc.qxd"), doc));
    });
    if (geteuid() == 0) {
      ASSERT_EQ(chown(folder.constData(), 0, 0), 0);
    }
    ASSERT_EQ(chmod(folder.constData(), 0755), 0);
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, row.ownFolder ? "saved" : "failed");
    EXPECT_EQ(ReadAll(Path("doc.qxd")), row.ownFolder ? WriteRtf(doc) : QByteArray("old"));
    EXPECT_EQ(Listing(), "doc.qxd");
  }
}

// The steps of a save a test makes fail, as the save's calls tell them apart.
enum class Step {
  OpenFolder,       // at the start, to list and sync it; and for its listing
  FindFolder,       // with O_PATH, where it cannot be read
  CreateUnnamed,    // open with O_TMPFILE
  LinkThroughProc,  // linkat of /proc/self/fd/N
  LinkDescriptor,   // linkat with AT_EMPTY_PATH
  CreateNamed,      // open with O_CREAT
  CheckHeld,        // fstat of the named temporary
  CheckName,        // fstatat of its name
  Write,
  SyncFile,
  Close,
  Rename,
  SyncFolder,
  LookAtName,  // fstatat of the document's name: is there an old file
  Other,       // the clean-up's opens, every removal
};

struct Fault {
  Step step;
  int error;
  int times = -1;  // how many of the step's calls fail; -1: every one
  int after = 0;   // how many of them pass first
};

// Where a row moves the document's folder: at the first call of any of
// these steps, which then goes on.
struct FolderMove {
  std::vector<Step> at;
  QByteArray from, to;
};

// The faults of the row a child runs, and how many calls each step has had.
struct InjectedFaults {
  std::vector<Fault> faults;
  bool shortWrites = false;  // each write takes at most 4 KiB
  FolderMove move;
  std::map<Step, int> calls;
};
InjectedFaults injected;

// The error the step's call fails with, 0 when it runs.
int Injected(Step step) {
  FolderMove& move = injected.move;
  if (std::find(move.at.begin(), move.at.end(), step) != move.at.end()) {
    EXPECT_EQ(::rename(move.from.constData(), move.to.constData()), 0) << strerror(errno);
    move.at.clear();
  }
  const int call = ++injected.calls[step];
  for (const Fault& f : injected.faults) {
    if (f.step == step && call > f.after && (f.times < 0 || call <= f.after + f.times)) {
      return f.error;
    }
  }
  return 0;
}

int Failed(int error) {
  errno = error;
  return -1;
}

void InjectFaults(const std::vector<Fault>& faults, bool shortWrites, FolderMove move) {
  injected = {faults, shortWrites, std::move(move), {}};
  FileCalls& calls = SaveCalls();
  calls.openat = [](int folder, const char* path, int flags, mode_t mode) {
    const Step step = (flags & O_TMPFILE) == O_TMPFILE ? Step::CreateUnnamed
                      : (flags & O_CREAT)              ? Step::CreateNamed
                      : (flags & O_PATH)               ? Step::FindFolder
                      : (flags & O_DIRECTORY)          ? Step::OpenFolder
                                                       : Step::Other;
    const int error = Injected(step);
    return error ? Failed(error) : ::openat(folder, path, flags, mode);
  };
  calls.linkat = [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    const int error =
        Injected(flags & AT_EMPTY_PATH ? Step::LinkDescriptor : Step::LinkThroughProc);
    return error ? Failed(error) : ::linkat(fromFolder, from, toFolder, to, flags);
  };
  calls.write = [](int fd, const void* bytes, size_t count) -> ssize_t {
    const int error = Injected(Step::Write);
    if (injected.shortWrites) count = std::min<size_t>(count, 4096);
    return error ? Failed(error) : ::write(fd, bytes, count);
  };
  calls.fsync = [](int fd) {
    struct stat st {};
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    const int error = Injected(folder ? Step::SyncFolder : Step::SyncFile);
    return error ? Failed(error) : ::fsync(fd);
  };
  calls.close = [](int fd) {
    // A failing close still closes the descriptor.
    const int rc = ::close(fd);
    const int error = Injected(Step::Close);
    return error ? Failed(error) : rc;
  };
  calls.renameat = [](int fromFolder, const char* from, int toFolder, const char* to) {
    const int error = Injected(Step::Rename);
    return error ? Failed(error) : ::renameat(fromFolder, from, toFolder, to);
  };
  calls.fstat = [](int fd, struct stat* st) {
    const int error = Injected(Step::CheckHeld);
    return error ? Failed(error) : ::fstat(fd, st);
  };
  calls.fstatat = [](int folder, const char* path, struct stat* st, int flags) {
    const char* slash = std::strrchr(path, '/');
    const bool temporary = std::strncmp(slash ? slash + 1 : path, ".~tmp-", 6) == 0;
    const int error = Injected(temporary ? Step::CheckName : Step::LookAtName);
    return error ? Failed(error) : ::fstatat(folder, path, st, flags);
  };
  calls.unlinkat = [](int folder, const char* path, int flags) {
    const int error = Injected(Step::Other);
    return error ? Failed(error) : ::unlinkat(folder, path, flags);
  };
}

// Every step of a save failing in turn. A step that fails before the rename
// leaves the old file byte for byte and reports it; where another way is
// left (the naming of an unnamed file, a name taken), the whole new file is
// saved; a failure to sync the folder after the rename is reported with the
// new file in place. Nothing is ever left beside the document, and the file
// in its place has the old one's owner, group and mode. Only where the look
// at the document's name finds no such file is the document a new one; any
// other failure of that look may hide an old file, which a new file would
// replace with the saver's owner and the permissions every new file gets. A
// folder moved while a save runs takes the save with it: the new file is
// saved there, and nothing is made where the folder was. The old file is
// another user's where the tests may give it away, else the tests' own.
TEST_P(SaveTest, EveryStepOfASaveFailing) {
  // kSavedAsNew: the new file, as a new document's: the saver's, its mode
  // 0666 less the umask.
  enum Outcome { kOldKept, kSaved, kFailedWithTheNewFile, kSavedAsNew };
  const struct {
    const char* what;
    std::vector<Fault> faults;
    bool shortWrites;
    Outcome unnamed, named;
    std::vector<Step> moveFolderAt = {};
  } rows[] = {
      {"no unnamed file", {{Step::CreateUnnamed, EOPNOTSUPP}}, false, kSaved, kSaved},
      {"the link through /proc refused", {{Step::LinkThroughProc, EPERM}}, false, kSaved, kSaved},
      {"no /proc", {{Step::LinkThroughProc, ENOENT}}, false, kSaved, kSaved},
      {"no /proc, and no link of the descriptor",
       {{Step::LinkThroughProc, ENOENT}, {Step::LinkDescriptor, ENOENT}}, false, kSaved, kSaved},
      {"the unnamed file's first name taken", {{Step::LinkThroughProc, EEXIST, 1}}, false, kSaved,
       kSaved},
      {"the named temporary's first name taken", {{Step::CreateNamed, EEXIST, 1}}, false, kSaved,
       kSaved},
      {"every name taken", {{Step::LinkThroughProc, EEXIST}, {Step::CreateNamed, EEXIST}}, false,
       kOldKept, kOldKept},
      {"no named temporary", {{Step::CreateNamed, EACCES}}, false, kSaved, kOldKept},
      {"the named temporary's first check of itself fails", {{Step::CheckHeld, EIO, 1}}, false,
       kSaved, kSaved},
      {"the named temporary's first check of its name fails", {{Step::CheckName, EIO, 1}}, false,
       kSaved, kSaved},
      {"every check of the named temporary fails", {{Step::CheckHeld, EIO}}, false, kSaved,
       kOldKept},
      {"a full disk", {{Step::Write, ENOSPC}}, false, kOldKept, kOldKept},
      {"short writes", {}, true, kSaved, kSaved},
      {"a full disk after short writes", {{Step::Write, ENOSPC, -1, 3}}, true, kOldKept, kOldKept},
      {"the file's sync fails", {{Step::SyncFile, EIO}}, false, kOldKept, kOldKept},
      {"a file system that cannot sync", {{Step::SyncFile, EINVAL}, {Step::SyncFolder, EINVAL}},
       false, kSaved, kSaved},
      {"the close reports a failed write", {{Step::Close, EIO, 1}}, false, kOldKept, kOldKept},
      {"the rename fails", {{Step::Rename, EIO}}, false, kOldKept, kOldKept},
      {"the folder cannot be read, so neither listed nor synced", {{Step::OpenFolder, EACCES}},
       false, kSaved, kSaved},
      {"the folder cannot be opened at all",
       {{Step::OpenFolder, EACCES}, {Step::FindFolder, EACCES}}, false, kOldKept, kOldKept},
      {"the folder's sync fails", {{Step::SyncFolder, EIO}}, false, kFailedWithTheNewFile,
       kFailedWithTheNewFile},
      {"the folder moved as the temporary is named (linked, or its name checked)", {}, false,
       kSaved, kSaved, {Step::LinkThroughProc, Step::CheckName}},
      {"the folder moved just before the rename", {}, false, kSaved, kSaved, {Step::Rename}},
      {"the look at the document's name fails (EIO)", {{Step::LookAtName, EIO}}, false, kOldKept,
       kOldKept},
      {"the look at the document's name is refused (EACCES)", {{Step::LookAtName, EACCES}}, false,
       kOldKept, kOldKept},
      {"the look at the document's name runs out of memory (ENOMEM)",
       {{Step::LookAtName, ENOMEM}}, false, kOldKept, kOldKept},
      {"the look at the document's name finds none (ENOENT)", {{Step::LookAtName, ENOENT}}, false,
       kSavedAsNew, kSavedAsNew},
  };
  const QByteArray old = "{\\rtf1 the old text\\par}";
  QTextDocument doc;
  ReadPlainText(QByteArray(64 * 1024, 'y'), doc);
  QDir top(dir_.path());
  const QString folder = Path("folder"), moved = Path("moved");
  const QString file = folder + QStringLiteral("/doc.qxd");
  const QByteArray path = QFile::encodeName(file);
  ASSERT_TRUE(top.mkpath(QStringLiteral("folder")));
  WriteAll(file, old);
  constexpr mode_t kOldMode = 0600, kUmask = 022;
  // Only where the tests may give a file away is a kept owner told from the
  // saver's; elsewhere the rows still check the bytes, the mode and the folder.
  const bool privileged = chown(path.constData(), 1234, 1234) == 0;
  const uid_t owner = privileged ? 1234 : geteuid();
  const gid_t group = privileged ? 1234 : getegid();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const Outcome outcome = GetParam() == Writing::Unnamed ? row.unnamed : row.named;
    ASSERT_TRUE(top.mkpath(QStringLiteral("folder")));
    WriteAll(file, old);
    ASSERT_EQ(chown(path.constData(), owner, group), 0);
    ASSERT_EQ(chmod(path.constData(), kOldMode), 0);
    const auto report = InChild([&] {
      umask(kUmask);
      InjectFaults(row.faults, row.shortWrites,
                   {row.moveFolderAt, QFile::encodeName(folder), QFile::encodeName(moved)});
      return Result(SaveRtfFile(file, doc));
    });
    ASSERT_TRUE(report);
    const bool asNew = outcome == kSavedAsNew;
    EXPECT_EQ(*report, outcome == kSaved || asNew ? "saved" : "failed");
    const QString name = row.moveFolderAt.empty() ? QStringLiteral("folder") : QStringLiteral("moved");
    const QDir at(top.filePath(name));
    const auto listing = [](const QDir& dir) {
      return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
          .join(' ')
          .toStdString();
    };
    ASSERT_EQ(listing(top), name.toStdString());
    const QString saved = at.filePath(QStringLiteral("doc.qxd"));
    EXPECT_EQ(ReadAll(saved), outcome == kOldKept ? old : WriteRtf(doc));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(saved).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, asNew ? geteuid() : owner);
    EXPECT_EQ(st.st_gid, asNew ? getegid() : group);
    EXPECT_EQ(st.st_mode & 07777, asNew ? 0666 & ~kUmask : kOldMode)
        << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(listing(at), "doc.qxd");
    if (name != QStringLiteral("folder")) {
      ASSERT_TRUE(top.rename(name, QStringLiteral("folder")));
    }
  }
}

// Files as other programs write them: the reading is checked line by line
// against the listing beside each file, and what we read, we write back
// without change.
TEST(DocumentFixtures, ForeignFilesReadAsExpected) {
  for (const char* name : {"richedit", "wordproc", "unicode", "overrides"}) {
    const QString base = QStringLiteral(RTF_FIXTURES "/") + QString::fromUtf8(name);
    QTextDocument doc;
    ASSERT_TRUE(LoadDocumentFile(base + QStringLiteral(".rtf"), doc)) << name;
    EXPECT_EQ(DumpDocument(doc).toStdString(), ReadAll(base + QStringLiteral(".dump")).toStdString()) << name;
    QTextDocument back;
    ASSERT_TRUE(ReadRtf(WriteRtf(doc), back));
    EXPECT_EQ(DumpDocument(back).toStdString(), DumpDocument(doc).toStdString()) << name;
  }
}

// Every seed of the fuzzer: no crash, no hang, and what is read survives a
// save and a second read unchanged.
TEST(DocumentFixtures, FuzzSeedsReadAndResaveStably) {
  QStringList files;
  for (const char* folder : {RTF_CORPUS, RTF_FIXTURES}) {
    const QDir dir(QString::fromUtf8(folder));
    for (const QString& name : dir.entryList(QDir::Files)) files << dir.filePath(name);
  }
  ASSERT_GT(files.size(), 3);
  for (const QString& file : files) {
    const QByteArray bytes = ReadAll(file);
    QTextDocument doc;
    if (!ReadRtf(bytes, doc)) {
      EXPECT_TRUE(doc.isEmpty());
      continue;
    }
    QTextDocument back;
    ASSERT_TRUE(ReadRtf(WriteRtf(doc), back));
    EXPECT_EQ(DumpDocument(back).toStdString(), DumpDocument(doc).toStdString()) << qPrintable(file);
    EXPECT_EQ(back.characterCount(), doc.characterCount()) << qPrintable(file);
  }
}

}  // namespace
}  // namespace platform
