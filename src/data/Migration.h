#pragma once
// The one-time migration of the older storage scheme, in which every value had its own preference key,
// into the progress record. The menu controller runs it once at every start-up, after the stored record
// has been read and merged: when the legacy coin key exists, the legacy values are copied into `record`,
// every key of the store is deleted and the record is saved; otherwise nothing happens.
class UserDataManager;

void convertPrefToJSONCLASS(UserDataManager& record);
