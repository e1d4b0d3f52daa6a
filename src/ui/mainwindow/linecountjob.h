#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include "layout/prompterlayout.h"

// The prompter's line count of a text, for figures shown beside the editor.
// Laying a long script out takes seconds, so texts above `syncLimit` are laid
// out on a worker thread and the answer comes back through `ready`; shorter ones
// are answered at once. Only the latest request is answered.
class LineCountJob : public QObject {
    Q_OBJECT
public:
    struct Figures {
        int lineCount = 0;
        double height = 0;
        double lineHeight = 0;
    };
    // Lays out in a few milliseconds on the main thread.
    static constexpr qsizetype syncLimit = 50'000;

    explicit LineCountJob(QObject *parent = nullptr);
    ~LineCountJob() override;
    Q_DISABLE_COPY_MOVE(LineCountJob)

    // Measures `text` with `style`, unless they are what was last asked for.
    void request(const QString &text, const PrompterLayout::Style &style);
    // The figures of the latest request once known.
    [[nodiscard]] bool pending() const { return pending_; }
    [[nodiscard]] const Figures &figures() const { return figures_; }

    [[nodiscard]] static Figures measure(const QString &text, const PrompterLayout::Style &style);

Q_SIGNALS:
    // Figures for the latest request arrived from the worker.
    void ready();

private:
    QString text_;
    PrompterLayout::Style style_;
    bool asked_ = false;
    bool pending_ = false;
    quint64 generation_ = 0;
    Figures figures_;
    QFutureWatcher<Figures> *watcher_ = nullptr;
};
