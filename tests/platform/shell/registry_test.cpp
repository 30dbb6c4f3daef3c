/*
 * Tests a registry kept in one file: each root holds its own tree of keys, creating a key creates
 * the keys above it, and key and value names match whatever their case but keep the spelling first
 * written. Values are a type number and raw bytes and must read back the same through a second
 * Registry on the same file. A missing or damaged file yields what can still be parsed, and an
 * unwritable one makes CreateKey fail.
 */
#include "platform/shell/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Members are built in order, so dir exists before file names a path in it and reg is made on that
// path; nothing here creates the 'sub' folder.
struct Fixture {
  QTemporaryDir dir;
  QString file = dir.filePath("sub/registry");
  Registry reg{file};
};

TEST(Registry, NamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
  Fixture f;
  auto key = f.reg.CreateKey(RegRoot::LocalMachine, "Software\\Tools\\Info");
  ASSERT_TRUE(key);
  ASSERT_TRUE(f.reg.SetValue(*key, "Path", {kRegSz, RegText("/bin/x")}));
  // Setting 'PATH' after 'Path' replaces the value but keeps the name 'Path', which the file check
  // below confirms.
  ASSERT_TRUE(f.reg.SetValue(*key, "PATH", {kRegSz, RegText("/bin/y")}));

  auto again = f.reg.OpenKey(RegRoot::LocalMachine, "SOFTWARE\\tools\\INFO");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->path, "Software\\Tools\\Info");
  EXPECT_EQ(f.reg.QueryValue(*again, "path"), (RegValue{kRegSz, RegText("/bin/y")}));
  // Another root is another tree.
  EXPECT_FALSE(f.reg.OpenKey(RegRoot::ClassesRoot, "Software\\Tools\\Info"));
  QFile raw(f.file);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_TRUE(raw.readAll().contains("Path=")) << "the first spelling is the one kept";
}

TEST(Registry, CreatingAKeyCreatesTheKeysAboveIt) {
  Fixture f;
  ASSERT_TRUE(f.reg.CreateKey(RegRoot::ClassesRoot, "a\\b\\c"));
  EXPECT_TRUE(f.reg.OpenKey(RegRoot::ClassesRoot, "a"));
  EXPECT_TRUE(f.reg.OpenKey(RegRoot::ClassesRoot, "a\\b"));
  EXPECT_FALSE(f.reg.OpenKey(RegRoot::ClassesRoot, "a\\b\\c\\d"));
  EXPECT_FALSE(f.reg.OpenKey(RegRoot::ClassesRoot, "b"));
}

TEST(Registry, DefaultTextCreatesItsSubKey) {
  Fixture f;
  auto key = f.reg.CreateKey(RegRoot::ClassesRoot, "Prog");
  ASSERT_TRUE(key);
  ASSERT_TRUE(f.reg.SetDefaultText(*key, "shell\\open\\command", "\"/p q\" %1"));
  auto sub = f.reg.OpenKey(RegRoot::ClassesRoot, "prog\\Shell\\Open\\Command");
  ASSERT_TRUE(sub);
  // The default value is named by the empty string; the expected bytes are the nine text bytes
  // plus a trailing zero.
  EXPECT_EQ(f.reg.QueryValue(*sub, ""), (RegValue{kRegSz, QByteArray("\"/p q\" %1", 9) + '\0'}));
  EXPECT_FALSE(f.reg.QueryValue(*key, "")) << "the key's own default value is untouched";
}

TEST(Registry, ValuesOfEveryKindSurviveTheFile) {
  Fixture f;
  auto key = f.reg.CreateKey(RegRoot::CurrentUser, "Odd [names]\\x=y");
  ASSERT_TRUE(key);
  const std::pair<QString, RegValue> values[] = {
      {"", {kRegSz, RegText("default")}},
      {"@", {kRegSz, RegText("at sign")}},
      {" lead=ing", {kRegSz, QByteArray("no terminator")}},
      {"dword", {kRegDword, QByteArray("\x05\x2a\x01\x00", 4)}},
      {"binary", {kRegBinary, QByteArray("\0\n\r\xff", 4)}},
      {"empty", {kRegSz, QByteArray()}},
      {QString::fromUtf8("\xc3\xbcml\xc3\xa4ut"), {7, QByteArray("x\ny")}},
  };
  for (const auto& [name, value] : values) ASSERT_TRUE(f.reg.SetValue(*key, name, value));

  // A second Registry on the same file shows the values reached the file and were not only held in
  // memory.
  Registry other(f.file);  // reads the same file
  auto opened = other.OpenKey(RegRoot::CurrentUser, "odd [NAMES]\\X=Y");
  ASSERT_TRUE(opened);
  for (const auto& [name, value] : values) {
    EXPECT_EQ(other.QueryValue(*opened, name), value) << name.toStdString();
  }
  EXPECT_FALSE(other.QueryValue(*opened, "missing"));
}

TEST(Registry, MissingOrDamagedFileReadsAsWhatItCanGive) {
  Fixture f;
  EXPECT_FALSE(f.reg.OpenKey(RegRoot::ClassesRoot, ".qxd"));
  EXPECT_TRUE(f.reg.OpenKey(RegRoot::ClassesRoot, "")) << "a root always opens";
  QDir().mkpath(QFileInfo(f.file).absolutePath());
  QFile raw(f.file);
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  // Lines without '=', a section under an unknown root and a value whose type is not a number are
  // skipped, while the '@' default value in the valid section still reads back.
  raw.write("garbage\nname=1:41\n[NOT_A_ROOT\\k]\nv=1:41\n[HKEY_CLASSES_ROOT\\.qxd]\n"
            "bad=x:41\n@=1:5400\n");
  raw.close();
  auto key = f.reg.OpenKey(RegRoot::ClassesRoot, ".QXD");
  ASSERT_TRUE(key);
  EXPECT_EQ(f.reg.QueryValue(*key, ""), (RegValue{kRegSz, QByteArray("T\0", 2)}));
  EXPECT_FALSE(f.reg.QueryValue(*key, "bad"));
}

TEST(Registry, UnwritableFileFailsWithoutDamage) {
  Fixture f;
  // A folder where the file should be: nothing can be written there.
  ASSERT_TRUE(QDir().mkpath(f.file));
  // With a folder where the file should be, CreateKey fails and leaves no key that OpenKey could
  // find.
  EXPECT_FALSE(f.reg.CreateKey(RegRoot::ClassesRoot, "k"));
  EXPECT_FALSE(f.reg.OpenKey(RegRoot::ClassesRoot, "k"));
}

}  // namespace
}  // namespace platform
