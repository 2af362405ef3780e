// A user as messages name one: the login name with the number, so that a message about a socket or
// a file of someone else says whose it is.
#pragma once

#include <sys/types.h>

#include <string>

// "nobody (uid 65534)", or "uid 65534" when the user has no entry in the password database.
std::string UserDescription(uid_t uid);
