#pragma once
// The welcome of a new profile: the first start keeps the nick it made up ("startnick"), and
// the welcome (nick, real name, server) is offered while the nick is still that one and no
// connection has signed on. A profile with a nick of the user's own never sees it.
class Settings;

bool welcomeDue(const Settings& settings);
// A connection signed on: the welcome has done its part for good.
void endWelcome(Settings& settings);
