#pragma once
// The topic line above a channel's text: who may change the topic from it, and the change.
#include <QString>

struct Network;

// True when the user may change the channel's topic from its topic line: the channel is
// joined on a live link and the user is at least a half-operator there (an operator on a
// server without half-operators).
bool mayChangeTopic(const Network& network, const QString& channel);
// Sends TOPIC with the new text (empty clears the topic); line breaks become spaces. The
// server's answer, the new topic or an error, is shown in the channel.
void changeTopic(Network& network, const QString& channel, const QString& topic);
