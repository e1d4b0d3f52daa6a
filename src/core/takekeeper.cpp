/*
 * Drives a TakeRecorder from the signals of the player, the word tracker and the script store, and
 * files finished takes in a TakeStore. Words heard gather in heard_ with their times until the
 * tracker's position moves, when onSpoken() aligns them with the script words passed. endTake() is
 * the way a take gets kept; discard() is for a setting turned off or a script deleted.
 */
#include "core/takekeeper.h"

#include <QFileInfo>

#include "core/prefs.h"
#include "core/scriptstore.h"
#include "core/scrollengine.h"
#include "core/wordtracker.h"

TakeKeeper::TakeKeeper(const Parts &parts, TakeRecorder::Clock clock, QObject *parent)
    : QObject(parent)
    , store_(parts.store)
    , prefs_(parts.prefs)
    , engine_(parts.engine)
    , tracker_(parts.tracker)
    , recorder_(std::move(clock))
    , takes_(QFileInfo(parts.store.url()).absolutePath())
{
    // Scripts present from the start must be known, or onScripts() would not notice when one of
    // them is deleted.
    for (const Script &s : store_.scripts())
        known_.insert(s.id);
    connect(&engine_, &ScrollEngine::playingChanged, this, &TakeKeeper::onPlaying);
    connect(&tracker_, &WordTracker::wordsHeard, this, &TakeKeeper::onWordsHeard);
    connect(&tracker_, &WordTracker::spokenChanged, this, &TakeKeeper::onSpoken);
    connect(&store_, &ScriptStore::currentIdChanged, this, &TakeKeeper::endTake);
    connect(&store_, &ScriptStore::scriptsChanged, this, &TakeKeeper::onScripts);
    prefs_.watch(this, {Prefs::Key::KeepTakes}, [this] {
        // Turning the setting off drops the take under way; takes already kept stay.
        if (!prefs_.get<Prefs::Key::KeepTakes>() && recorder_.recording()) {
            recorder_.discard();
            Q_EMIT recordingChanged();
        }
    });
}

TakeKeeper::~TakeKeeper()
{
    endTake();
}

bool TakeKeeper::wanted() const
{
    return prefs_.get<Prefs::Key::KeepTakes>() && prefs_.follow();
}

void TakeKeeper::startTake()
{
    const std::optional<Script> current = store_.current();
    if (!current || tracker_.words().isEmpty())
        return;
    recorder_.start(current->id, tracker_.words().size(), Take::digest(current->text));
    heard_.clear();
    Q_EMIT recordingChanged();
}

void TakeKeeper::onPlaying()
{
    // A take begins where the text begins; pausing and playing on goes on with it.
    if (engine_.playing() && !recorder_.recording() && wanted() && tracker_.spoken() == 0)
        startTake();
    // While held the take's clock stands still, so a break of the player adds nothing to its
    // times.
    recorder_.setHeld(!engine_.playing());
}

void TakeKeeper::onSpoken()
{
    if (!recorder_.recording())
        return;
    const qsizetype spoken = tracker_.spoken();
    // Back to the start ends the take, and begins the next while it plays on.
    if (spoken == 0) {
        // endTake() has to come first: onPlaying() starts nothing while a take is still recording.
        endTake();
        onPlaying();
        return;
    }
    // Only a forward move is matched with the words heard. From position 5 to 8, script words 5 to
    // 7 are aligned with heard_; a move back passes an empty list.
    recorder_.moveTo(
        spoken, spoken > recorder_.position()
                    ? TakeRecorder::align(tracker_.words(), recorder_.position(), spoken, heard_)
                    : QList<TakeRecorder::Heard>());
    heard_.clear();
    if (spoken >= tracker_.words().size())
        endTake();
}

void TakeKeeper::onWordsHeard(const QStringList &words, const QList<double> &ages)
{
    if (!recorder_.recording())
        return;
    const double now = recorder_.elapsed();
    // An age counts back from now: at 12.0 s, an age of 0.4 gives 11.6 s. Words without an age are
    // left out.
    for (qsizetype i = 0; i < words.size() && i < ages.size(); ++i)
        heard_.append({words[i], now - ages[i]});
    // Takes the words it matches to a re-read out of heard_, so that a later align() does not use
    // them again.
    recorder_.hearBehind(tracker_.words(), heard_);
    if (heard_.size() > heardKept)
        heard_.remove(0, heard_.size() - heardKept);
}

void TakeKeeper::endTake()
{
    if (!recorder_.recording())
        return;
    // Gives nothing when no word was reached, so playing without reading leaves no take behind.
    std::optional<Take> take = recorder_.finish();
    Q_EMIT recordingChanged();
    if (!take)
        return;
    takes_.add(*take);
    Q_EMIT takesChanged(take->scriptId);
}

void TakeKeeper::onScripts()
{
    // The ids now are compared with those of the last call: takes of a vanished script move to
    // deleted_, and a script that reappears gets them back.
    QSet<QUuid> now;
    for (const Script &s : store_.scripts())
        now.insert(s.id);
    // An edit of the text read ends the take: its words would no longer line up.
    if (recorder_.recording()) {
        const std::optional<Script> current = store_.current();
        // The signal does not say what changed, so the digest decides: a change that leaves this
        // text alone lets the take run on.
        if (current && current->id == recorder_.take().scriptId &&
            Take::digest(current->text) != recorder_.take().textDigest)
            endTake();
    }
    for (const QUuid &id : std::as_const(known_)) {
        if (now.contains(id))
            continue;
        if (recorder_.recording() && recorder_.take().scriptId == id) {
            // Discarded rather than ended, so that it is not filed under a script that is gone.
            recorder_.discard();
            Q_EMIT recordingChanged();
        }
        const QList<Take> &gone = takes_.takes(id);
        // gone is a reference, so the copy has to be made before remove() touches the takes.
        if (!gone.isEmpty())
            deleted_.insert(id, gone);
        takes_.remove(id);
        Q_EMIT takesChanged(id);
    }
    for (const QUuid &id : std::as_const(now)) {
        if (known_.contains(id))
            continue;
        if (const auto it = deleted_.constFind(id); it != deleted_.cend()) {
            takes_.put(id, *it);
            deleted_.erase(it);
            Q_EMIT takesChanged(id);
        }
    }
    known_ = now;
}

std::optional<Take> TakeKeeper::lastTake()
{
    const std::optional<Script> current = store_.current();
    if (!current)
        return std::nullopt;
    const QList<Take> &list = takes_.takes(current->id);
    if (list.isEmpty())
        return std::nullopt;
    return list.last();
}
