#include "platform/rtf/document_io.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/rtf/doc_builder.h"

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

namespace {

// The whole of bytes, however many calls the kernel needs; false once one fails
// (a full disk, a file-size limit, an I/O error).
bool WriteWhole(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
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
  do rc = ::fsync(fd);
  while (rc != 0 && errno == EINTR);
  return rc == 0 || errno == EINVAL || errno == ENOTSUP;
}

// Opens a new file beside target that no one else is using, named after it.
// A new document gets the permissions every new file gets; a temporary that
// is to replace a file starts private and is given that file's permissions
// once it is ours.
int CreateTemporary(const QByteArray& target, bool replaces, QByteArray& name) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + '.';
    for (int i = 0; i < 6; ++i) {
      name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          replaces ? 0600 : 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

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
  const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
  struct stat old {};
  const bool replaces = ::stat(finalName.constData(), &old) == 0;

  // The new text goes to a file of its own, and only once every byte of it is
  // on the disk does that file take the old one's name: a save that fails at
  // any step leaves the old file as it was.
  QByteArray temporary;
  const int fd = CreateTemporary(finalName, replaces, temporary);
  if (fd < 0) return SaveResult::Failed;
  // The old file's permissions, where the file system keeps any: one that
  // cannot (a FAT stick) refuses the change, which is no reason to fail.
  if (replaces) (void)::fchmod(fd, old.st_mode & 0777);
  bool ok = WriteWhole(fd, bytes) && Synced(fd);
  // A network file system may report a failed write only here.
  if (::close(fd) != 0) ok = false;
  if (!ok || ::rename(temporary.constData(), finalName.constData()) != 0) {
    ::unlink(temporary.constData());
    return SaveResult::Failed;
  }
  // The new name must reach the disk too: until the folder is synced, a crash
  // can bring back the old file. A folder the user may write to but not read
  // cannot be opened for it; the new file is whole in its place all the same.
  const QByteArray folder = QFile::encodeName(target.absolutePath());
  const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return SaveResult::Saved;
  ok = Synced(dirFd);
  ::close(dirFd);
  return ok ? SaveResult::Saved : SaveResult::Failed;
}

}  // namespace platform
