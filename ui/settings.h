#pragma once
// What the user set, kept between runs in one file: the searches remembered, the ユリウス暦 and
// 暦注 boxes, where the windows stood, the CSV choice. The file is the program's in the user's
// configuration folder, ~/.config/nurukata/nurukata.conf ($XDG_CONFIG_HOME/nurukata/nurukata.conf),
// in the INI form that QSettings writes.
//
// A path there that is not a regular file (a FIFO, a device, a folder) is never opened, for
// opening a FIFO waits for a writer and the window with it: the program then keeps nothing for
// this run, and says so once. Several copies of the program may run at once; a value that each
// changes from what it read (the searches) is read, changed and written under a lock that every
// copy takes, so that one copy's change is never lost by another's.

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace nurukata::ui {

class Settings {
public:
    // The file, whether or not it exists.
    static QString file();

    // Whether anything can be kept: the file, and the lock files beside it, are regular files, or
    // are not there yet. Asked anew each time, of the file system.
    bool usable() const;
    // Why nothing is kept this run, the first time it is asked and only when nothing can be kept;
    // nothing after that.
    std::optional<QString> takeWarning();

    // The value kept under `key` ("page/julian"), or `otherwise` when none is or none can be read.
    QVariant value(const QString& key, const QVariant& otherwise = {}) const;
    bool flag(const QString& key, bool otherwise) const { return value(key, otherwise).toBool(); }
    // Keeps a value, written to the file at once. Returns: whether it was written.
    bool setValue(const QString& key, const QVariant& value);
    // Changes the value as the file holds it now, another copy's change included: under the lock,
    // reads it, gives it to `change` and writes what that returns.
    // Returns: what was written; nothing when nothing can be kept, another copy held the lock too
    // long or the file could not be written.
    std::optional<QVariant> update(const QString& key, const std::function<QVariant(const QVariant& kept)>& change);

private:
    bool warned_ = false;
};

}  // namespace nurukata::ui
