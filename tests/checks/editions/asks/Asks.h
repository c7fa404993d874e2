// Lines the edition check (scripts/check_editions.cmake) must refuse, and
// lines it must let pass. Never compiled: the ctest edition_questions_found
// runs the check over this folder and wants each refused line named.
#pragma once

// Refused: a fixed edition set asked of the installed description.
inline bool AsksFixedSet() { return Release::Current().HasClass(Editions::Release30Only); }
inline bool AsksMadeSet() { return Release::Current().HasClass( EditionSet{2}); }
// Refused: the tests' friend of the description.
inline int AsksTestFriend() { return int(ReleaseTestAccess::EditionOf(Release::Current())); }
// Refused: a program's name written out beside a comparison.
inline bool AsksName() { return Release::Current().executableName == QStringLiteral("zentrova30"); }
inline bool AsksTitle() { return QStringLiteral("Zentrova 3.0").compare(Release::Current().title) == 0; }

// Passes: a set from a table row, a name only shown, a comment.
inline bool RowIsListed(const Row &row) { return Release::Current().HasClass(row.editions); }
inline const char *ShownName() { return "Zentrova30"; }
inline bool Commented() { return true; } // compared with "zentrova30" == no longer
