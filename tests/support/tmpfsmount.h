#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <utility>

// A small tmpfs mounted over a folder while the object lives, so that a test fills
// a real file system. Mounting needs root: without it mounted() is false and the
// test skips itself.
class TmpfsMount {
public:
    explicit TmpfsMount(QString folder, const QString &size = QStringLiteral("64k"))
        : folder_(std::move(folder))
    {
        QProcess p;
        p.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=") + size, QStringLiteral("tmpfs"), folder_});
        mounted_ =
            p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    ~TmpfsMount()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {folder_});
    }
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    [[nodiscard]] bool mounted() const { return mounted_; }

private:
    QString folder_;
    bool mounted_ = false;
};
