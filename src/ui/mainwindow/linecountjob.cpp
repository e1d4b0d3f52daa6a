/*
 * Answers a request either inside request() or from the global thread pool, depending on the
 * text's length. Each new request takes a new generation number, and a worker's answer counts only
 * if its number is still the latest. A caller reads figures() directly when pending() is false
 * after request(), as ready() is emitted only for answers from a worker.
 */
#include "ui/mainwindow/linecountjob.h"

#include <QPromise>
#include <QThreadPool>

#include <memory>

LineCountJob::LineCountJob(QObject *parent)
    : QObject(parent)
{}

// A worker still running holds its own copies and finishes unheard.
LineCountJob::~LineCountJob() = default;

LineCountJob::Figures LineCountJob::measure(const QString &text, const PrompterLayout::Style &style)
{
    PrompterLayout layout(PrompterLayout::Glyphs::Drop);
    layout.setContent(text, style);
    return {layout.lineCount(), layout.height(), layout.lineHeight()};
}

void LineCountJob::request(const QString &text, const PrompterLayout::Style &style)
{
    // Equal data pointers settle a shared text without comparing its characters.
    const bool sameText =
        text.size() == text_.size() && (text.constData() == text_.constData() || text == text_);
    if (asked_ && sameText && style == style_)
        return;
    asked_ = true;
    text_ = text;
    style_ = style;
    // Raised for short texts too: a worker still busy with an older long text must not overwrite
    // the direct answer.
    const quint64 generation = ++generation_;
    if (text.size() <= syncLimit) {
        pending_ = false;
        figures_ = measure(text, style);
        return;
    }
    pending_ = true;
    // The text is shared, not copied: the worker holds its own reference.
    auto promise = std::make_shared<QPromise<Figures>>();
    auto *watcher = new QFutureWatcher<Figures>(this);
    connect(watcher, &QFutureWatcher<Figures>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (watcher_ == watcher)
            watcher_ = nullptr;
        // An outdated answer, or a future that ended without a result, changes nothing.
        if (generation != generation_ || watcher->future().resultCount() == 0)
            return;
        figures_ = watcher->future().result();
        pending_ = false;
        Q_EMIT ready();
    });
    // Connected before the future is set, so that finished() cannot be missed.
    watcher->setFuture(promise->future());
    watcher_ = watcher;
    promise->start();
    QThreadPool::globalInstance()->start([promise, text, style] {
        promise->addResult(measure(text, style));
        promise->finish();
    });
}
