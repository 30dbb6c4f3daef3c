/*
 * Tests document-type registration: the registry keys, the MIME package, the desktop entry, the
 * mimeapps.list default, and the call to update-mime-database. Each test builds a Home, which
 * points HOME, XDG_DATA_HOME and PATH at a temporary folder for the test's life. Parameterised
 * tables cover several cases: a second registration must leave byte-identical files, first-run
 * registration is skipped only when both the key and the entry already fit this program, the
 * defaults list is edited in place, and the Exec line is quoted. The last test checks when
 * start-up registers.
 */
#include "app/document_type.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

#include "app/startup.h"
#include "fakes.h"

namespace app::test {
namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
 public:
  // Records whether the variable was set, and its old bytes, before changing it; a nullopt value
  // unsets it.
  EnvVar(const char* name, const std::optional<QString>& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value) qputenv(name, value->toUtf8());
    else qunsetenv(name);
  }
  // had_ keeps "unset" apart from "set to empty", so each is restored as it was.
  ~EnvVar() {
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// Every file under a folder, by its path inside it.
std::map<QString, QByteArray> Snapshot(const QString& root) {
  std::map<QString, QByteArray> files;
  // QDir::Hidden is needed so dot-folders such as home/.config are walked; keys are paths relative
  // to root.
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[QDir(root).relativeFilePath(path)] = ReadAll(path);
  }
  return files;
}

// A temporary home: XDG_DATA_HOME of its own, the config folder under HOME,
// and a PATH whose update-mime-database is a script that notes its calls.
struct Home {
  // Members are built in declaration order, so dir exists before the paths are taken from it. They
  // are destroyed in reverse, so the variables are restored before the folder is deleted.
  QTemporaryDir dir;
  QString home = dir.filePath("home");
  QString data = dir.filePath("data");
  QString log = dir.filePath("updates.log");
  EnvVar homeVar{"HOME", home};
  EnvVar dataVar{"XDG_DATA_HOME", data};
  // With XDG_CONFIG_HOME unset, the config folder falls back to HOME/.config, which the first test
  // checks.
  EnvVar configVar{"XDG_CONFIG_HOME", std::nullopt};
  // PATH holds only the temporary bin folder, so the only updater found is the script or link
  // placed there.
  EnvVar pathVar{"PATH", dir.filePath("bin")};
  // The registry file lies under home, so State() takes in the registry as well.
  platform::Registry registry{dir.filePath("home/.config/Talvenor Zemvik/registry")};
  QString program = "/opt/Talvenor Zemvik/talvenor";

  // Scripted writes a logging script. None leaves bin empty. Installed links the system tool when
  // /usr/bin has one; otherwise it behaves like None.
  enum Updater { Scripted, None, Installed };
  explicit Home(Updater updater = Scripted) {
    QDir().mkpath(home);
    QDir().mkpath(dir.filePath("bin"));
    if (updater == Installed) {
      const QString real = QStandardPaths::findExecutable("update-mime-database", {"/usr/bin"});
      if (!real.isEmpty()) QFile::link(real, dir.filePath("bin/update-mime-database"));
    }
    if (updater != Scripted) return;
    const QString script = dir.filePath("bin/update-mime-database");
    // The script appends each argument on a line of its own; one call with the data's mime folder
    // leaves "<data>/mime\n".
    WriteAll(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + log.toUtf8() + "'\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  platform::DesktopPlaces Places() const { return platform::DesktopPlaces::FromEnvironment(); }
  // Merges both folders into one map; home paths get a "home/" prefix so they cannot collide with
  // paths in the data folder.
  std::map<QString, QByteArray> State() const {
    auto files = Snapshot(data);
    for (auto& [path, bytes] : Snapshot(home)) files["home/" + path] = bytes;
    return files;
  }
  // Returns the default value of a ClassesRoot key. The two placeholders tell a missing key from a
  // missing value in a failure message. The value must be a string type ending in a NUL, which is
  // chopped off.
  QString Default(const QString& key) {
    auto k = registry.OpenKey(platform::RegRoot::ClassesRoot, key);
    if (!k) return "(no key)";
    auto v = registry.QueryValue(*k, "");
    if (!v) return "(no value)";
    EXPECT_EQ(v->type, platform::kRegSz);
    EXPECT_TRUE(v->data.endsWith('\0'));
    return QString::fromUtf8(v->data.chopped(1));
  }
};

TEST(DocumentType, RegistrationWritesTheRegistryAndTheDesktopsFiles) {
  Home h;
  const platform::DesktopPlaces places = h.Places();
  EXPECT_EQ(places.dataHome, h.data);
  EXPECT_EQ(places.configHome, h.home + "/.config");
  ASSERT_TRUE(FirstRunRegistration(h.registry, places, h.program));

  EXPECT_EQ(h.Default("Talvenor Zemvik"), "XJ Zemvik Document");
  EXPECT_EQ(h.Default(".qxd"), "Talvenor Zemvik");
  EXPECT_EQ(h.Default("Talvenor Zemvik\\shell\\open\\command"),
            "\"/opt/Talvenor Zemvik/talvenor\" %1");
  const QString icon = h.Default("Talvenor Zemvik\\DefaultIcon");
  EXPECT_EQ(icon, h.data + "/icons/hicolor/48x48/mimetypes/application-x-talvenor-zemvik.png");
  // The icon file must decode as a real 48 by 48 image, not merely exist.
  EXPECT_EQ(QImage(icon).size(), QSize(48, 48));

  const QByteArray mime = ReadAll(h.data + "/mime/packages/application-x-talvenor-zemvik.xml");
  EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-talvenor-zemvik\">"));
  EXPECT_TRUE(mime.contains("<glob pattern=\"*.qxd\"/>"));
  EXPECT_TRUE(mime.contains("<comment>XJ Zemvik Document</comment>"));
  const QByteArray entry = ReadAll(h.data + "/applications/talvenor-zemvik.desktop");
  EXPECT_TRUE(entry.contains("\nExec=\"/opt/Talvenor Zemvik/talvenor\" %f\n"));
  EXPECT_TRUE(entry.contains("\nMimeType=application/x-talvenor-zemvik;\n"));
  EXPECT_EQ(ReadAll(h.home + "/.config/mimeapps.list"),
            "[Default Applications]\n"
            "application/x-talvenor-zemvik=talvenor-zemvik.desktop;\n");
  // The updater ran exactly once, with the mime folder as its only argument.
  EXPECT_EQ(ReadAll(h.log), (h.data + "/mime\n").toUtf8());
}

// Names the parameterised cases; the trailing return covers a value outside the enum.
std::string UpdaterName(Home::Updater updater) {
  switch (updater) {
    case Home::Scripted: return "scripted";
    case Home::None: return "none";
    case Home::Installed: return "installed";
  }
  return "";
}

class TwoRuns : public ::testing::TestWithParam<Home::Updater> {};

TEST_P(TwoRuns, LeaveTheSameFiles) {
  Home h(GetParam());
  RegisterDocumentType(h.registry, h.Places(), h.program);
  // The cache is checked only when a system tool was found and linked.
  if (GetParam() == Home::Installed && QFile::exists(h.dir.filePath("bin/update-mime-database"))) {
    EXPECT_TRUE(QFile::exists(h.data + "/mime/mime.cache")) << "the desktop's cache was rebuilt";
  }
  const auto once = h.State();
  RegisterDocumentType(h.registry, h.Places(), h.program);
  const auto twice = h.State();
  // Equal sizes plus a lookup of each first-run path means no file was added, lost or changed.
  EXPECT_EQ(once.size(), twice.size());
  for (const auto& [path, bytes] : once) {
    auto it = twice.find(path);
    ASSERT_TRUE(it != twice.end()) << path.toStdString();
    EXPECT_EQ(it->second, bytes) << path.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Updaters, TwoRuns,
                         ::testing::Values(Home::Scripted, Home::None, Home::Installed),
                         [](const auto& info) { return UpdaterName(info.param); });

// Without any updater, registration still writes all three files and never creates the log.
TEST(DocumentType, NeedsNoDesktopTool) {
  Home h(Home::None);
  RegisterDocumentType(h.registry, h.Places(), h.program);
  EXPECT_FALSE(QFile::exists(h.log));
  EXPECT_TRUE(QFile::exists(h.data + "/applications/talvenor-zemvik.desktop"));
  EXPECT_TRUE(QFile::exists(h.data + "/mime/packages/application-x-talvenor-zemvik.xml"));
  EXPECT_TRUE(ReadAll(h.home + "/.config/mimeapps.list").contains("talvenor-zemvik.desktop"));
}

// qxdKey keeps the registry file; entryProgram is registered beforehand; registers is the expected
// result of FirstRunRegistration.
struct FirstRunCase {
  const char* name;
  bool qxdKey;
  const char* entryProgram;  // the program the desktop entry starts; null: no entry
  bool registers;
};

class FirstRun : public ::testing::TestWithParam<FirstRunCase> {};

TEST_P(FirstRun, RegistersUnlessBothAreInPlaceForThisProgram) {
  const FirstRunCase& c = GetParam();
  Home h;
  if (c.entryProgram) RegisterDocumentType(h.registry, h.Places(), c.entryProgram);
  // Removing the registry file drops every key, the .qxd one included.
  if (!c.qxdKey) QFile::remove(h.registry.File());
  // The log is cleared so that the next check sees only calls made by FirstRunRegistration.
  QFile::remove(h.log);
  EXPECT_EQ(FirstRunRegistration(h.registry, h.Places(), h.program), c.registers);
  EXPECT_EQ(QFile::exists(h.log), c.registers);
  // Whatever the case, the entry afterwards starts h.program.
  EXPECT_TRUE(platform::EntryStartsProgram(h.Places(), QxdType(h.program)));
  EXPECT_EQ(h.Default("Talvenor Zemvik\\shell\\open\\command"),
            c.registers || !c.qxdKey ? OpenCommand(h.program) : OpenCommand(c.entryProgram));
}

// Only "both" keeps the key together with an entry for this same program path; every other case
// registers.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRun,
    ::testing::Values(FirstRunCase{"nothing", false, nullptr, true},
                      FirstRunCase{"both", true, "/opt/Talvenor Zemvik/talvenor", false},
                      FirstRunCase{"noEntry", true, nullptr, true},
                      FirstRunCase{"entryOfAnotherPath", true, "/usr/bin/talvenor", true},
                      FirstRunCase{"noKey", false, "/opt/Talvenor Zemvik/talvenor", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
  const char* name;
  QByteArray before, after;
};

class DefaultsList : public ::testing::TestWithParam<ListCase> {};

// Writes a given mimeapps.list, registers, and compares the whole file afterwards.
TEST_P(DefaultsList, OnlyTheTypesOwnDefaultChanges) {
  Home h;
  const QString list = h.home + "/.config/mimeapps.list";
  WriteAll(list, GetParam().before);
  RegisterDocumentType(h.registry, h.Places(), h.program);
  EXPECT_EQ(ReadAll(list), GetParam().after);
}

// The line written for the type, without its newline.
const QByteArray kOurs = "application/x-talvenor-zemvik=talvenor-zemvik.desktop;";

// Cases: with no such section, one is appended after a blank line. With the section present, the
// line goes at the section's end. An existing line for the type is replaced in place and later
// duplicates are removed. A missing final newline is added before appending.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultsList,
    ::testing::Values(
        ListCase{"otherSectionsOnly",
                 "[Added Associations]\ntext/plain=editor.desktop;\n",
                 "[Added Associations]\ntext/plain=editor.desktop;\n\n"
                 "[Default Applications]\n" + kOurs + "\n"},
        ListCase{"addedToTheSection",
                 "[Default Applications]\ntext/html=browser.desktop;\n\n"
                 "[Removed Associations]\nimage/png=viewer.desktop;\n",
                 "[Default Applications]\ntext/html=browser.desktop;\n" + kOurs + "\n\n"
                 "[Removed Associations]\nimage/png=viewer.desktop;\n"},
        ListCase{"anotherProgramReplaced",
                 "# mine\n[Default Applications]\n"
                 "application/x-talvenor-zemvik=other.desktop;\ntext/html=browser.desktop;\n"
                 "application/x-talvenor-zemvik=third.desktop;\n",
                 "# mine\n[Default Applications]\n" + kOurs + "\ntext/html=browser.desktop;\n"},
        ListCase{"withoutFinalNewline", "[Default Applications]\ntext/html=b.desktop;",
                 "[Default Applications]\ntext/html=b.desktop;\n" + kOurs + "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExecCase {
  const char* name;
  QString program, exec;
};

class ExecLine : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecLine, QuotesTheProgramSoTheDesktopReadsItWhole) {
  EXPECT_EQ(platform::ExecValue(GetParam().program), GetParam().exec);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecLine,
    ::testing::Values(ExecCase{"plain", "/usr/bin/talvenor", "\"/usr/bin/talvenor\" %f"},
                      ExecCase{"blanks", "/opt/my apps/talvenor", "\"/opt/my apps/talvenor\" %f"},
                      ExecCase{"reserved", "/o/a\"b$c`d\\e", "\"/o/a\\\"b\\$c\\`d\\\\e\" %f"},
                      ExecCase{"percent", "/o/100%/t", "\"/o/100%%/t\" %f"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentType, EntryWithABackslashInThePathIsKnownAsOurs) {
  Home h;
  const QString odd = "/opt/odd\\name/talvenor";
  RegisterDocumentType(h.registry, h.Places(), odd);
  EXPECT_TRUE(ReadAll(h.data + "/applications/talvenor-zemvik.desktop")
                  .contains("\nExec=\"/opt/odd\\\\\\\\name/talvenor\" %f\n"));
  EXPECT_FALSE(FirstRunRegistration(h.registry, h.Places(), odd));
}

// The hook records whether a visible "frmMain" window exists when registration runs; exactly one
// registration, then one welcome, is expected.
TEST(DocumentType, StartUpRegistersOnceAfterTheMainWindowAndBeforeTheWelcomeBox) {
  World w;
  std::vector<QString> order;
  w.services.firstRunRegistration = [&] {
    QWidget* main = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "frmMain" && top->isVisible()) main = top;
    order.push_back(main ? "register" : "register before the main window");
  };
  w.services.showWelcome = [&](QWidget*) { order.push_back("welcome"); };
  auto main = Main(w.services, QString());
  EXPECT_EQ(order, (std::vector<QString>{"register", "welcome"}));
}

}  // namespace
}  // namespace app::test
