/*
 * Keeps one slot per kind and a running byte total, which put() corrects by the difference: 300
 * bytes replacing 500 change it by -200.
 */
#include "webremote/outbox.h"

void Outbox::put(Kind kind, const QByteArray &frame)
{
    QByteArray &slot = frames_[size_t(kind)];
    bytes_ += frame.size() - slot.size();
    slot = frame;
}

std::vector<QByteArray> Outbox::takeAll()
{
    std::vector<QByteArray> out;
    for (QByteArray &frame : frames_)
        if (!frame.isEmpty())
            out.push_back(std::exchange(frame, QByteArray()));
    bytes_ = 0;
    return out;
}

void Outbox::clear()
{
    frames_ = {};
    bytes_ = 0;
}
