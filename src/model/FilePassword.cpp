/*
 * Sets the collection's password in one call, which keeps the stored text, the scrambling key, the
 * kind and the host's mark in step.
 */
#include "FilePassword.h"

#include "CollectionState.h"
#include "DataFileHost.h"
#include "Scrambling.h"

void SetFilePassword(const QByteArray &password, DataFileHost *host)
{
    CollectionState &state = collection();
    state.FilePassword = password;
    SetPassword(password);
    state.PasswordKind = password.isEmpty() ? PasswordKinds::None : PasswordKinds::Set;
    if (host)
        host->ShowPasswordMark(!password.isEmpty());
}
