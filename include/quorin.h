/* Quorin: SQL dialect translator, C interface.
 *
 * Every text the library returns is allocated with malloc and released by the
 * host with QuorinFree (or its twin FreePointer). Texts cross the interface as
 * NUL-terminated UTF-8; a NULL text argument counts as the empty text. */
#ifndef QUORIN_H
#define QUORIN_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define QUORIN_API __attribute__((visibility("default")))
#else
#define QUORIN_API
#endif

/* The version text: four lines (number, release label, revision, build time). Works before start-up. */
QUORIN_API char* QuorinVersion(void);

/* Releases a text or buffer returned by the library; NULL is ignored. */
QUORIN_API void QuorinFree(void* p);

/* Twin of QuorinFree. */
QUORIN_API void FreePointer(void* p);

#ifdef __cplusplus
}
#endif

#endif /* QUORIN_H */
