#pragma once

#include <QByteArray>

#include <array>
#include <vector>

// What waits to go out to one phone while it is slow to read. Every message a
// phone is sent is of one kind, and each says all there is about its subject
// (the whole state, the whole script, where the text is now), so a newer one
// replaces an older one of its kind that has not gone out yet: a phone that reads
// slowly skips to the newest, and what waits for it is one message of each kind.
class Outbox {
public:
    // In the order they go out: the script before the position within it.
    enum class Kind : quint8 { State, Script, Position, Reply, Ping, Pong, Count };

    void put(Kind kind, const QByteArray &frame);
    // Everything waiting, in the order of the kinds; the box is empty afterwards.
    [[nodiscard]] std::vector<QByteArray> takeAll();
    void clear();
    [[nodiscard]] bool isEmpty() const { return bytes_ == 0; }
    [[nodiscard]] qsizetype bytes() const { return bytes_; }

private:
    std::array<QByteArray, size_t(Kind::Count)> frames_;
    qsizetype bytes_ = 0;
};
