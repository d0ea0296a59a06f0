/* The engine's C interface: what libzanto.so exports.
 *
 * Every entry performs or describes one complete run; all input and output
 * passes through the files named in the run-control file "Names.dat". The
 * returned int is the run status (0: the whole analysis completed; the other
 * values are listed in the README). */
#ifndef ZANTO_H
#define ZANTO_H

#ifdef __cplusplus
extern "C" {
#endif

/* One run in the current directory. The argument takes no part in the
 * analysis. Not for concurrent use: the current directory is shared by all
 * threads of a process. */
int IZANTO(int unused);

/* One run of the "Names.dat" in the folder `dir`; relative paths in it are
 * taken relative to `dir`. Each call owns its model and its files, so calls
 * from several threads for different folders run side by side. A null or
 * empty `dir` returns 40 (run-control file missing). */
int zanto_run_in_directory(const char* dir);

/* The cap solver's tangent, for zanto_run_in_directory_with: central
 * differences of twelve perturbed analyses per pile group (the default), or
 * each group's head stiffness condensed from its converged solution (the
 * three-dimensional cap; the same results within the cap tolerance). */
#define ZANTO_TANGENT_DIFFERENCES 0
#define ZANTO_TANGENT_CONDENSED 1

/* zanto_run_in_directory with run options: `threads` that analyse the pile
 * groups (1 one thread, 0 every processor; the results are the same
 * whatever the number) and `tangent`, one of ZANTO_TANGENT_DIFFERENCES and
 * ZANTO_TANGENT_CONDENSED. Another tangent returns 40 before the run, as a
 * null or empty `dir` does. */
int zanto_run_in_directory_with(const char* dir, int threads, int tangent);

/* The engine's version, for example "1.0.0"; a static string. */
const char* zanto_version(void);

#ifdef __cplusplus
}
#endif

#endif /* ZANTO_H */
