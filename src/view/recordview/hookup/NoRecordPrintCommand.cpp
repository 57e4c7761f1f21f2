/*
 * Supplies an empty print command, which leaves the view's printing disabled.
 */
#include "RecordViewCommandInstaller.h"

RecordPrintCommand ProgramRecordPrintCommand()
{
    return {};
}
