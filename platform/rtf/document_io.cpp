#include "platform/rtf/document_io.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/rtf/doc_builder.h"
#include "platform/rtf/file_calls.h"

namespace platform {

bool IsRtfName(const QString& path) {
  const QString ext = path.right(3).toUpper();
  return ext == QLatin1String("QXD") || ext == QLatin1String("RTF");
}

void ReadPlainText(const QByteArray& bytes, QTextDocument& doc) {
  DocBuilder builder(doc);
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\r' || byte == '\n') {
      if (byte == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
      builder.EndParagraph(nullptr);
    } else {
      builder.AddGlyph(byte);
    }
  }
  builder.Finish(nullptr, true);
}

bool LoadDocumentFile(const QString& path, QTextDocument& doc, qint64 maxBytes) {
  // A FIFO or a device would block the open or the read, or never end.
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > maxBytes) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.read(maxBytes + 1);
  if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError) return false;
  if (!IsRtfName(path)) {
    ReadPlainText(bytes, doc);
    return true;
  }
  if (!bytes.startsWith("{\\rtf")) return false;
  return ReadRtf(bytes, doc);
}

FileCalls& SaveCalls() {
  static FileCalls calls = {
      [](int folder, const char* path, int flags, mode_t mode) {
        return ::openat(folder, path, flags, mode);
      },
      ::linkat,
      ::write,
      ::fsync,
      ::close,
      ::renameat,
      [](int fd, struct stat* st) { return ::fstat(fd, st); },
      [](int folder, const char* path, struct stat* st, int flags) {
        return ::fstatat(folder, path, st, flags);
      },
      ::unlinkat,
  };
  return calls;
}

namespace {

// The whole of bytes, however many calls the kernel needs; false once one fails
// (a full disk, a file-size limit, an I/O error).
bool WriteWhole(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = SaveCalls().write(fd, data, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    data += n;
    left -= n;
  }
  return true;
}

// A file system that cannot sync at all says so (EINVAL, ENOTSUP); every other
// failure means the bytes may not be on the disk.
bool Synced(int fd) {
  int rc;
  do rc = SaveCalls().fsync(fd);
  while (rc != 0 && errno == EINTR);
  return rc == 0 || errno == EINVAL || errno == ENOTSUP;
}

// Every temporary of a save is named by a marker that no user file carries, a
// short digest of the document's file name and random letters: it fits in the
// folder whatever the document's name, and the next save of the same document
// knows it for one of its own.
constexpr char kTemporaryMarker[] = ".~tmp-";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kRandomLetters = 6;

QByteArray TemporaryPrefix(const QByteArray& fileName) {
  return kTemporaryMarker +
         QCryptographicHash::hash(fileName, QCryptographicHash::Sha256).left(6).toHex() + '-';
}

QByteArray TemporaryName(const QByteArray& prefix) {
  QByteArray name = prefix;
  for (int i = 0; i < kRandomLetters; ++i) {
    name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
  }
  return name;
}

bool IsTemporary(const char* entry, const QByteArray& prefix) {
  const size_t length = std::strlen(entry);
  if (length != size_t(prefix.size()) + kRandomLetters) return false;
  if (std::memcmp(entry, prefix.constData(), size_t(prefix.size())) != 0) return false;
  return std::strspn(entry + prefix.size(), kLetters) == size_t(kRandomLetters);
}

// A save holds an exclusive lock on its temporary until the temporary has
// taken the document's name; waits while another save's clean-up looks at it.
void Hold(int fd) {
  // A file system without locks leaves the file unguarded, which is no
  // reason to fail the save.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// What earlier saves of the document left beside it (a save killed while it
// wrote, or in the instant between naming its file and the rename): only
// files with this document's prefix that no running save holds.
void RemoveLeftovers(int folder, const QByteArray& prefix) {
  const FileCalls& calls = SaveCalls();
  // Listed through a descriptor of its own, which the listing moves along.
  const int listed = calls.openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  // A folder the user may write to but not read keeps what it has.
  if (listed < 0) return;
  DIR* dir = ::fdopendir(listed);
  if (!dir) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporary(entry->d_name, prefix)) continue;
    // Only a file is opened: opening a device may do something. A file with
    // another name too is a user's, whatever this one says.
    struct stat named {}, held {};
    if (calls.fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(named.st_mode) || named.st_nlink != 1) {
      continue;
    }
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = calls.openat(folder, entry->d_name, O_RDONLY | kFlags, 0);
    // The leftover of a document the user may write but not read: it is
    // only locked and compared, never read.
    if (fd < 0 && errno == EACCES) fd = calls.openat(folder, entry->d_name, O_WRONLY | kFlags, 0);
    if (fd < 0) continue;
    // Locked here, the file is no running save's; it is removed only if the
    // name is still that file's, and its only one.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_nlink == 1 &&
        calls.fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
      calls.unlinkat(folder, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// A new file in folder that has no name, so that a save killed while it
// writes leaves nothing behind; -1 where the file system cannot make one.
int CreateUnnamed(int folder, mode_t mode) {
  const int fd = SaveCalls().openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd >= 0) Hold(fd);
  return fd;
}

// Gives the whole unnamed file a temporary name, still held, for the rename.
// Through /proc without privileges; where /proc is missing, the kernel may
// still link the descriptor itself (with privileges, or on a recent kernel).
// false where neither can, or the file system has no links.
bool NameUnnamed(int fd, int folder, const QByteArray& prefix, QByteArray& name) {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(prefix);
    const FileCalls& calls = SaveCalls();
    if (calls.linkat(AT_FDCWD, self.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) ==
            0 ||
        (errno == ENOENT &&
         calls.linkat(fd, "", folder, name.constData(), AT_EMPTY_PATH) == 0)) {
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// A new named file in folder that no one else is using, held from the start.
int CreateNamed(int folder, const QByteArray& prefix, mode_t mode, QByteArray& name) {
  const FileCalls& calls = SaveCalls();
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(prefix);
    const int fd =
        calls.openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    Hold(fd);
    // Until the lock was ours, another save of the document could take the
    // file for a leftover and remove it; then the name is no longer this
    // file's, and may be a newer save's.
    struct stat held {}, named {};
    const bool heldKnown = calls.fstat(fd, &held) == 0;
    const bool namedKnown =
        calls.fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0;
    const bool gone = !namedKnown && errno == ENOENT;
    const bool same = heldKnown && namedKnown && held.st_dev == named.st_dev &&
                      held.st_ino == named.st_ino;
    if (same) return fd;
    // Where a check failed, the name is taken to be still this file's unless
    // stat found it gone, and goes with it: else an empty file would stay
    // beside the document.
    if (!gone && !(heldKnown && namedKnown)) calls.unlinkat(folder, name.constData(), 0);
    ::close(fd);
  }
  return -1;
}

// The new file becomes the old one's: owner and group where the user may give
// them (a user who cannot give the file away may still keep its group), then
// the permission bits exactly, set-id bits aside, as fchown clears them. A
// file system that keeps no owners or permissions (a FAT stick) refuses, which
// is no reason to fail: the file keeps its creation mode, the old one's
// narrowed by the umask.
void TakeOver(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    (void)::fchown(fd, uid_t(-1), old.st_gid);
  }
  (void)::fchmod(fd, old.st_mode & 0777);
}

// Writes bytes into fd and to the disk, and closes it; the lock stays on
// the descriptor this returns until that is closed, -1 on failure.
int WriteAndClose(int fd, const QByteArray& bytes) {
  bool ok = WriteWhole(fd, bytes) && Synced(fd);
  const int held = ok ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
  // A network file system may report a failed write only here.
  if (SaveCalls().close(fd) != 0) ok = false;
  if (!ok && held >= 0) ::close(held);
  return ok ? held : -1;
}

// The folder a save works in, opened once at its start: every step names its
// files relative to it, so a save whose folder is moved or renamed meanwhile
// goes on there, where its old file now is, and creates nothing at the
// folder's old place. A folder the user may write to but not read is opened
// only to name files in: its leftovers cannot be listed, nor it synced.
class Folder {
 public:
  explicit Folder(const QByteArray& path) {
    const FileCalls& calls = SaveCalls();
    fd_ = calls.openat(AT_FDCWD, path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    readable_ = fd_ >= 0;
    if (fd_ < 0 && errno == EACCES) {
      fd_ = calls.openat(AT_FDCWD, path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
    }
  }
  ~Folder() {
    if (fd_ >= 0) ::close(fd_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  int fd() const { return fd_; }
  bool readable() const { return readable_; }

 private:
  int fd_ = -1;
  bool readable_ = false;
};

}  // namespace

SaveResult SaveRtfFile(const QString& path, const QTextDocument& doc, qint64 maxBytes) {
  const QByteArray bytes = WriteRtf(doc);
  if (bytes.size() > maxBytes) return SaveResult::TooLarge;

  // A link keeps pointing where it did: the file it names is replaced.
  QFileInfo target(path);
  for (int depth = 0; depth < 128 && target.isSymLink(); ++depth) {
    target.setFile(target.symLinkTarget());
  }
  // A file the user may not write is not replaced behind their back.
  if (target.isDir() || (target.exists() && !target.isWritable())) return SaveResult::Failed;
  const Folder folder(QFile::encodeName(target.absolutePath()));
  if (folder.fd() < 0) return SaveResult::Failed;
  const FileCalls& calls = SaveCalls();
  const QByteArray fileName = QFile::encodeName(target.fileName());
  const QByteArray prefix = TemporaryPrefix(fileName);
  struct stat old {};
  const bool replaces = calls.fstatat(folder.fd(), fileName.constData(), &old, 0) == 0;
  // Only "no such file" makes the document a new one. Any other failure may
  // hide an old file, which a new file would replace with the saver's owner
  // and the permissions every new file gets.
  if (!replaces && errno != ENOENT) return SaveResult::Failed;
  RemoveLeftovers(folder.fd(), prefix);

  // The new text goes to a file of its own, and only once every byte of it is
  // on the disk does that file take the old one's name: a save that fails at
  // any step leaves the old file as it was. A new document gets the
  // permissions every new file gets, a replacing file the old one's from its
  // creation on.
  const mode_t mode = replaces ? old.st_mode & 0777 : 0666;
  QByteArray temporary;
  int held = -1;
  // Where the file system has them, the file has no name until it is whole:
  // a save killed while it writes leaves nothing. Elsewhere, or where the
  // whole file cannot be given a name, it is written under its temporary
  // name from the start (whatever made the naming fail then meets that
  // writing too, and is reported).
  if (const int fd = CreateUnnamed(folder.fd(), mode); fd >= 0) {
    if (replaces) TakeOver(fd, old);
    held = WriteAndClose(fd, bytes);
    if (held < 0) return SaveResult::Failed;
    if (!NameUnnamed(held, folder.fd(), prefix, temporary)) {
      ::close(held);
      held = -1;
    }
  }
  if (held < 0) {
    const int fd = CreateNamed(folder.fd(), prefix, mode, temporary);
    if (fd < 0) return SaveResult::Failed;
    if (replaces) TakeOver(fd, old);
    held = WriteAndClose(fd, bytes);
    if (held < 0) {
      calls.unlinkat(folder.fd(), temporary.constData(), 0);
      return SaveResult::Failed;
    }
  }
  const bool renamed = calls.renameat(folder.fd(), temporary.constData(), folder.fd(),
                                      fileName.constData()) == 0;
  if (!renamed) calls.unlinkat(folder.fd(), temporary.constData(), 0);
  ::close(held);
  if (!renamed) return SaveResult::Failed;
  // The new name must reach the disk too: until the folder is synced, a crash
  // can bring back the old file. A folder the user may write to but not read
  // cannot be synced; the new file is whole in its place all the same.
  if (!folder.readable()) return SaveResult::Saved;
  return Synced(folder.fd()) ? SaveResult::Saved : SaveResult::Failed;
}

void ReportFileSizeLimitAsWriteFailure() {
  // Caught rather than ignored: an ignored signal stays ignored in the
  // programs this one starts, a caught one does not.
  struct sigaction action {};
  action.sa_handler = [](int) {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace platform
