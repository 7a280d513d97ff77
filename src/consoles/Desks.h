#pragma once

// Everything of the console database: the table, picks and targets, labels, quick entry and
// value laws.

#include "consoles/DeskTable.h"
#include "consoles/Labels.h"
#include "consoles/PickIndex.h"
#include "consoles/LawTables.h"
#include "consoles/QuickEntry.h"
#include "consoles/Targets.h"
#include "consoles/ValueLaws.h"
