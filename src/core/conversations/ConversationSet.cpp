#include "ConversationSet.h"
