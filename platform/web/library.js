// Runtime helpers that SDL's browser audio calls by name; referencing them here keeps them in
// the build.
mergeInto(LibraryManager.library, {
  kitchen_keep_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  kitchen_keep_runtime: function () {},
});
