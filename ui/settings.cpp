#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

namespace nurukata::ui {

namespace {

// QSettings takes <file>.lock only while it writes; an update, which reads and then writes, takes
// a lock of its own around both.
QString updateLock() { return Settings::file() + QStringLiteral(".update.lock"); }
QString writeLock() { return Settings::file() + QStringLiteral(".lock"); }

// A lock file is read to see whether the copy that holds it still runs: a FIFO there would block
// as the settings file would.
bool regularOrMissing(const QString& path) {
    const QFileInfo info(path);
    return !info.exists() || info.isFile();
}

// How long an update waits for another copy that is writing: a write of the file takes
// milliseconds, so a lock held longer belongs to a copy that hangs.
constexpr int lockWaitMilliseconds = 2000;

}  // namespace

QString Settings::file() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/nurukata/nurukata.conf");
}

bool Settings::usable() const { return regularOrMissing(file()) && regularOrMissing(writeLock()) && regularOrMissing(updateLock()); }

std::optional<QString> Settings::takeWarning() {
    if (warned_ || usable()) return std::nullopt;
    warned_ = true;
    return QStringLiteral("設定ファイル「%1」は通常のファイルではないため開きません。この回は、検索の履歴も設定も保存されません。")
        .arg(QDir::toNativeSeparators(file()));
}

QVariant Settings::value(const QString& key, const QVariant& otherwise) const {
    if (!usable()) return otherwise;
    return QSettings(file(), QSettings::IniFormat).value(key, otherwise);
}

bool Settings::setValue(const QString& key, const QVariant& value) {
    if (!usable()) return false;
    QSettings settings(file(), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::optional<QVariant> Settings::update(const QString& key, const std::function<QVariant(const QVariant& kept)>& change) {
    if (!usable()) return std::nullopt;
    QDir().mkpath(QFileInfo(file()).absolutePath());  // the lock goes beside the file, which a first run has not made
    QLockFile lock(updateLock());
    if (!lock.tryLock(lockWaitMilliseconds)) return std::nullopt;
    // Made under the lock, so that it reads the file as the last copy wrote it.
    QSettings settings(file(), QSettings::IniFormat);
    const QVariant changed = change(settings.value(key));
    settings.setValue(key, changed);
    settings.sync();
    if (settings.status() != QSettings::NoError) return std::nullopt;
    return changed;
}

}  // namespace nurukata::ui
