// nanakamado-cli's option table (the module's optionTable()), which the build writes into the
// page; unbuilt, as in node's tests, none: they read the built site's options.json.
/* global __OPTION_TABLE__ */

export const optionTable = typeof __OPTION_TABLE__ === 'undefined' ? null : __OPTION_TABLE__;
