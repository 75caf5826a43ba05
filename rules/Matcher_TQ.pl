/*  Matcher_TQ - the matching rules of the matcher.

    The matcher asserts two descriptions as facts, one node per fact:
        snippet(NodeID, ParentNodeID, Type, Attribute, Value, Frequency, Modifier)   model role
        minesnip(NodeID, ParentNodeID, Type, Attribute, Value, Frequency, Modifier)  instance role
    Type is model/mine for the trunk, or multiple, referring, number, string. Attribute and
    Value are lower case; in the attribute "," is written ";;;" (number facts keep ",").
    The instance trunk's Modifier tells whether silence implies absence (never) or not
    (possible).
    A run may instead keep the query asserted and give each match object's facts as one
    list of f/7 terms to match_facts/6, on several threads at once once prepare_matching/0
    has run; match_node_lines/1 says whether a list shows the lines of the nodes.

    What the program learns from the matcher when the engine starts:
        tq_att(Attribute, ValueDomain, Type)      tbl_AttList, lower case
        tq_val(Domain, Value, ParentValue)        the value tables; '' above the top values
        tq_inherit(Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute)
                                                  tbl_HeteroInheritance
        tq_inverse(Attribute, InverseAttribute)   tbl_AttList, referring attributes
        tq_ent_att(Entity, Attribute)             tbl_EntAttList
        tq_unchoosable(Attribute, Value)          the value tables' Inc columns: the values of
                                                  its hierarchy an attribute may not take
        tq_score_setting(ScoreType, Frequency, Score)   tbl_PrologScores
    and then calls tq_learned/0 so the derived tables are rebuilt.

    Raw scores: penalties minus rewards, lower is better. A description matched against an
    identical one scores minus the sum of the perfect parts of its nodes, which is what the
    matcher computes as the perfect score through matchInfoUpdateForCurrentNode/12 and
    recalculateScores/7.

    Comment terms carry the match types of the matcher's vocabulary, and "related" for a value
    that is a sibling of the expected one in its hierarchy; relatedKind/4 names the kind they
    share for the explanation of such a pair.
*/

%   Arithmetic is compiled into the clauses of this program; the flag is put back as it
%   was at the end of the file.
:- current_prolog_flag(optimise, Was),
   nb_setval(tq_optimise_before, Was),
   set_prolog_flag(optimise, true).

:- use_module(library(lists)).
:- use_module(library(apply)).
:- use_module(library(pairs)).
:- use_module(library(assoc)).
:- use_module(library(error)).
:- use_module(library(ordsets)).

:- dynamic snippet/7, minesnip/7.
:- dynamic tq_att/3, tq_val/3, tq_score_setting/3.
:- dynamic tq_inherit/5, tq_inverse/2, tq_ent_att/2.
:- dynamic tq_att_domain/2, tq_att_kind_of/2, tq_att_related/3, tq_vparent/3, tq_prepared/0.
:- dynamic tq_vchain/3, tq_key_info/2, tq_att_info/3, tq_key_attribute/1.
:- dynamic tq_node_lines_off/0.
:- dynamic tq_unchoosable/2.

tq_progress :-
    (   current_predicate(vb_msgHomoProgress/1)
    ->  ignore(vb_msgHomoProgress(1))
    ;   true
    ).

:- tq_progress.

/* ---------------------------------------------------------------------------------
   Messages to the matcher's progress lists
   --------------------------------------------------------------------------------- */

tq_msg_level(L) :-
    (   current_predicate(vb_msglevel/1)
    ->  ignore(vb_msglevel(L))
    ;   true
    ).

tq_msg(Format, Args) :-
    (   current_predicate(vb_msgRlist/1)
    ->  format(atom(Line), Format, Args),
        ignore(vb_msgRlist(Line))
    ;   true
    ).

/* ---------------------------------------------------------------------------------
   Default score settings. The shipped rows of tbl_PrologScores hold the same values
   (rules/default_scores.csv); rows the matcher sends take their place.
   default_score(ScoreType, Frequency, Score)
   --------------------------------------------------------------------------------- */

default_score('SingleMatched', always, 10).
default_score('SingleMatched', usually, 8).
default_score('SingleMatched', sometimes, 4).
default_score('SingleMatched', rarely, 3).
default_score('SingleMatched', never, 3).
default_score('SingleMatchedPossible', sometimes, 2).
default_score('NotPresentInIns', always, 10).
default_score('NotPresentInIns', usually, 6).
default_score('NotPresentInIns', sometimes, 1).
default_score(extra_model_value, always, 4).
default_score(extra_model_value, usually, 2).
default_score(extra_model_value, sometimes, 1).
default_score(inmodel, rarely, 4).
default_score(inmodel, never, 10).
default_score(mustHave, any, 30).
default_score(mustExclude, any, 30).
default_score(extra_instance_value, always, 1).
default_score('ReducedRewardPercent', any, 50).
default_score('NumericTolerancePercent', any, 10).
default_score('KeyAttributePercent', any, 250).

% The kind of each score: penalties and rewards are asked for by name.
score_kind('SingleMatched', reward).
score_kind('SingleMatchedPossible', reward).
score_kind('NotPresentInIns', penalty).
score_kind(extra_model_value, penalty).
score_kind(inmodel, penalty).
score_kind(mustHave, penalty).
score_kind(mustExclude, penalty).
score_kind(extra_instance_value, penalty).
score_kind('ReducedRewardPercent', factor).
score_kind('NumericTolerancePercent', factor).
score_kind('KeyAttributePercent', factor).

%!  score(+ScoreType, +Frequency, -Value) is det.
%   The value in force for a frequency word; 0 when no row gives one.
score(Type, Freq, Value) :-
    freq_canon(Freq, F),
    (   tq_score_setting(Type, F, V0), number(V0)
    ->  Value = V0
    ;   default_score(Type, F, V0)
    ->  Value = V0
    ;   Value = 0
    ).

factor(Type, Factor) :-
    score(Type, any, P),
    Factor is P / 100.

%!  key_weight(+Key, -Weight) is det.
%   What a node of the attribute weighs against an ordinary one. A key attribute (ontology
%   Type with the letter "K": commodities, ore minerals, the tectonic setting and the
%   depositional environment) tells deposit families apart before anything else, so each of
%   its rewards and penalties counts KeyAttributePercent of an ordinary one, in the perfect
%   and worst scores as in a match.
key_weight(K, W) :-
    (   tq_key_attribute(K)
    ->  score('KeyAttributePercent', any, P),
        (   integer(P), P mod 100 =:= 0 -> W is P // 100 ; W is P / 100 )
    ;   W = 1
    ).

weighted_add(K, S0, Pen, Rew, S) :-
    key_weight(K, W),
    (   W == 1
    ->  add(S0, Pen, Rew, S)
    ;   P is Pen * W,
        R is Rew * W,
        add(S0, P, R, S)
    ).

/* ---------------------------------------------------------------------------------
   Frequency words
   --------------------------------------------------------------------------------- */

%!  freq_canon(+Word, -Canonical)
%   present/must have count as always, absent/must exclude as never; words that are no
%   frequency count as sometimes.
freq_canon(F, C) :- freq_canon_(F, C0), !, C = C0.
freq_canon(_, sometimes).

freq_canon_(always, always).
freq_canon_(usually, usually).
freq_canon_(sometimes, sometimes).
freq_canon_(rarely, rarely).
freq_canon_(never, never).
freq_canon_(present, always).
freq_canon_(absent, never).
freq_canon_('must have', always).
freq_canon_('must exclude', never).
freq_canon_(any, any).

%!  freq_class(+Word, -Class) is det.
%   pos (expected), neg (not expected) or neutral.
freq_class(F, Class) :-
    freq_canon(F, C),
    (   memberchk(C, [always, usually]) -> Class = pos
    ;   memberchk(C, [rarely, never]) -> Class = neg
    ;   Class = neutral
    ).

%!  reward_for(+ModelFreq, +Silence, -Reward)
%   The reward of a model node matched as its frequency expects. A 'sometimes' value
%   matched while silence does not imply absence earns the 'possible' reward.
reward_for(F, S, R) :-
    freq_canon(F, C),
    (   C == sometimes, S \== never
    ->  score('SingleMatchedPossible', sometimes, R)
    ;   score('SingleMatched', C, R)
    ).

/* ---------------------------------------------------------------------------------
   The ontology
   --------------------------------------------------------------------------------- */

%!  att_key(+Attribute, -Key)
%   Attributes arrive with "," written ";;;"; the ontology keeps the ",". An attribute of
%   the ontology is looked up (tq_att_info/3) rather than searched for ";;;" again.
att_key(A, K) :-
    (   atom(A), tq_att_info(A, K0, _)
    ->  K = K0
    ;   atom(A), sub_atom(A, _, _, _, ';;;')
    ->  atomic_list_concat(Parts, ';;;', A),
        atomic_list_concat(Parts, ',', K)
    ;   K = A
    ).

%!  tq_learned
%   Rebuilds the tables derived from the ontology: resolved value domains, the kind-of
%   relation between attributes, and related attribute pairs.
tq_learned :-
    retractall(tq_att_domain(_, _)),
    retractall(tq_att_kind_of(_, _)),
    retractall(tq_att_related(_, _, _)),
    retractall(tq_vparent(_, _, _)),
    retractall(tq_prepared),
    forall(( tq_val(D, V, P), P \== '' ), assertz(tq_vparent(V, D, P))),
    forall(tq_att(A, _, _),
           ( resolve_domain(A, D) -> assertz(tq_att_domain(A, D)) ; true )),
    forall(( tq_att(A, VD, _), VD \== A, tq_att(VD, _, _) ),
           assertz(tq_att_kind_of(A, VD))),
    forall(( tq_att(A, _, _), att_below(B, A, 0) ),
           ( assertz(tq_att_related(A, B, ca)),    % B is a kind of A
             assertz(tq_att_related(B, A, ma)) )),
    learn_value_chains,
    learn_key_info,
    flag(tq_ontology_version, Version, Version + 1),
    assertz(tq_prepared).

%   tq_vchain(Value, Domain, Ancestors): the ancestors of a value, nearest first, along
%   the first parent of each value. One row per value and domain, in the order of the
%   value rows, so the first row of a value names the domain met first.
learn_value_chains :-
    retractall(tq_vchain(_, _, _)),
    findall(V-D, tq_vparent(V, D, _), VDs0),
    list_to_set(VDs0, VDs),
    forall(member(V-D, VDs),
           ( once(ancestor_chain(D, V, 0, Chain)),
             assertz(tq_vchain(V, D, Chain)) )).

%   tq_key_info(Key, ki(Domain, Ignored, Special, Related)) for every attribute of the
%   ontology: its resolved domain (d(D) or none), whether it is ignored, whether it is
%   special apart from the referring nodes of the descriptions, and the attribute keys
%   a node of it pairs with (Key-same first, then the related ones).
%   tq_key_attribute(Key): the key attributes (att_flag/2, letter k).
learn_key_info :-
    retractall(tq_key_info(_, _)),
    retractall(tq_att_info(_, _, _)),
    retractall(tq_key_attribute(_)),
    findall(K, tq_att(K, _, _), Ks0),
    sort(Ks0, Ks),
    forall(member(K, Ks),
           ( compute_key_info(K, KI),
             assertz(tq_key_info(K, KI)),
             learn_att_info(K, KI),
             (   att_flag(K, k) -> assertz(tq_key_attribute(K)) ; true ) )).

%   tq_att_info(Attribute, Key, Info): the key and its info for an attribute as facts
%   carry it, with "," written ";;;" or not.
learn_att_info(K, KI) :-
    (   sub_atom(K, _, _, _, ';;;')
    ->  true
    ;   assertz(tq_att_info(K, K, KI)),
        (   sub_atom(K, _, _, _, ',')
        ->  atomic_list_concat(Parts, ',', K),
            atomic_list_concat(Parts, ';;;', A),
            (   att_key(A, K1), K1 == K
            ->  assertz(tq_att_info(A, K, KI))
            ;   true
            )
        ;   true
        )
    ).

att_info(A, K, KI) :-
    (   tq_att_info(A, K0, KI0)
    ->  K = K0, KI = KI0
    ;   att_key(A, K),
        key_info(K, KI)
    ).

compute_key_info(K, ki(Dom, Ignored, Special, [K-same|Related])) :-
    (   tq_att_domain(K, D0) -> Dom = d(D0) ; Dom = none ),
    (   key_ignored(K) -> Ignored = true ; Ignored = false ),
    (   (   Ignored == true
        ;   tq_att_domain(K, existingentities)
        )
    ->  Special = true
    ;   Special = false
    ),
    findall(IK-AR, tq_att_related(K, IK, AR), Related).

key_info(K, KI) :-
    (   tq_key_info(K, KI0)
    ->  KI = KI0
    ;   memberchk(K, [instance, depositclass])
    ->  KI = ki(none, true, true, [K-same])
    ;   KI = ki(none, false, false, [K-same])
    ).

%   The ancestors of a value of an attribute: along the first parent in the attribute's
%   domain, or in the domain of the value's first row when the attribute has none.
value_chain(ki(Dom, _, _, _), V, Chain) :-
    (   Dom = d(D)
    ->  ( tq_vchain(V, D, C) -> Chain = C ; Chain = [] )
    ;   ( tq_vchain(V, _, C) -> Chain = C ; Chain = [] )
    ).

prepared :-
    (   tq_prepared -> true ; tq_learned ).

resolve_domain(A, D) :- resolve_domain(A, D, 0).
resolve_domain(A, D, N) :-
    N < 32,
    tq_att(A, VD, _), !,
    (   VD \== A, tq_att(VD, _, _)
    ->  N1 is N + 1,
        resolve_domain(VD, D, N1)
    ;   D = VD
    ).

% att_below(?X, +Y, +Depth): X is a kind of Y through a chain of value domains.
att_below(X, Y, N) :-
    N < 32,
    tq_att_kind_of_(X0, Y),
    (   X = X0
    ;   N1 is N + 1,
        att_below(X, X0, N1)
    ).

tq_att_kind_of_(X, Y) :- tq_att(X, Y, _), X \== Y, tq_att(Y, _, _).

att_domain(K, D) :- tq_att_domain(K, D0), !, D = D0.

%!  value_below(?Domain, +X, +Y) is semidet.
%   Value X lies below value Y in a value hierarchy (of Domain when known).
value_below(D, X, Y) :- value_below(D, X, Y, 0).
value_below(D, X, Y, N) :-
    N < 64,
    tq_vparent(X, D, P),
    (   P == Y -> true
    ;   N1 is N + 1,
        value_below(D, P, Y, N1)
    ), !.

%!  value_relation(+Key, +ModelValue, +InstanceValue, -Relation)
%   eq, sub (the instance value is a kind of the model value), sup (the model value is
%   a kind of the instance value) or none.
value_relation(_, V, V, eq) :- !.
value_relation(K, MV, IV, R) :-
    (   tq_att_domain(K, D0) -> D = D0 ; true ),
    (   value_below(D, IV, MV) -> R = sub
    ;   value_below(D, MV, IV) -> R = sup
    ;   R = none
    ).

%!  attribute_relation(+ModelKey, +InstanceKey, -Relation)
%   same, ca (the instance's attribute is a kind of the model's) or ma (the other way).
attribute_relation(K, K, same) :- !.
attribute_relation(MK, IK, R) :- tq_att_related(MK, IK, R), !.

ignoreAttribute(A) :-
    att_key(A, K),
    prepared,
    key_ignored(K).

%   Referring attributes: by their domain, or by the referring nodes of the descriptions
%   in the engine when the ontology does not list them.
pairupAttribute(A) :-
    att_key(A, K),
    (   prepared, att_domain(K, D), D == existingentities
    ->  true
    ;   referring_fact_attribute(K)
    ).

referring_fact_attribute(K) :-
    (   current_predicate(snippet/7), snippet(_, _, referring, A, _, _, _), att_key(A, K)
    ->  true
    ;   current_predicate(minesnip/7), minesnip(_, _, referring, A, _, _, _), att_key(A, K)
    ->  true
    ).

%!  att_flag(+Key, +Letter) is semidet.
%   The ontology's Type of an attribute is a set of letters: s, one value per node; k, a
%   key attribute. A Type may carry both, as a deposit's one tectonic setting is also one
%   of the features by which deposit models are told apart.
att_flag(K, L) :-
    tq_att(K, _, T), !,
    atom(T),
    sub_atom(T, _, 1, _, L), !.

reifiedAttribute(A) :-
    att_key(A, K),
    tq_att(K, _, T), T == r, !.

special_attribute(K) :-
    (   ignoreAttribute(K) -> true
    ;   pairupAttribute(K) -> true
    ;   reifiedAttribute(K)
    ).

%   Ignored attribute keys: names and free text. A reified attribute stands for a part
%   with members of its own, so its free-text name does not keep it out of the match.
key_ignored(K) :-
    (   memberchk(K, [instance, depositclass]) -> true
    ;   tq_att_domain(K, freetext),
        \+ tq_att(K, _, r)
    ).

:- tq_progress.

/* ---------------------------------------------------------------------------------
   Score queries of the matcher
   --------------------------------------------------------------------------------- */

%!  matchInfoUpdateForCurrentNode(+Att, +Dir, +Freq, _, -P, _, -R, +Type, _, _, _, +Other)
%   Dir 1: R is the node's part of the perfect score (the reward of its exact match).
%   Dir -1: R is its part of the worst score (the heaviest penalty it can draw).
%   A query in the instance role (a deposit put to the models) is scored as a match scores
%   its nodes: a number without counterpart earns and costs nothing, so it takes no part in
%   either score; another value at worst costs what a value the model lacks costs.
%   A row the inheritance rules copied from a part (node type inherited) earns nothing in
%   the perfect score: an identical description counts it in the part (counted_in_part/2).
matchInfoUpdateForCurrentNode(A, Dir, F, _, 0, _, R, T, _, _, _, other(S, _)) :-
    att_key(A, K),
    query_node_part(K, Dir, F, T, S, R0),
    key_weight(K, W),
    (   W == 1 -> R = R0 ; R is R0 * W ).

query_node_part(K, Dir, F, T, S, R) :-
    (   ( ignoreAttribute(K) ; pairupAttribute(K) )
    ->  R = 0
    ;   T == inherited, Dir =:= 1
    ->  R = 0
    ;   foreign_to_match_objects(K)
    ->  R = 0
    ;   instance_only(K, Numbers)
    ->  (   Dir =:= 1
        ->  ( Numbers == true -> R = 0 ; reward_for(F, S, R) )
        ;   ( Numbers == true -> R = 0 ; extra_part(F, R) )
        )
    ;   Dir =:= 1
    ->  reward_for(F, S, R)
    ;   query_alternatives(K, Freqs)
    ->  findall(P, ( member(F1, Freqs), worst_part(F1, S, P) ), Ps),
        max_list(Ps, Max),
        length(Freqs, N),
        R is Max / N
    ;   query_part_content(K, F, S, C)
    ->  worst_part(F, S, R0),
        key_weight(K, W),
        R is R0 + C / W
    ;   query_alternative_copies(K, F, S, R)
    ->  true
    ;   worst_part(F, S, R)
    ).

%!  query_alternative_copies(+Key, +Freq, +Silence, -Part) is semidet.
%   The query is a model whose values of the attribute at its top include copies of the
%   alternatives of a part's one value (an ultramafic unit's dunite, gabbro and harzburgite as
%   host rocks): a description misses them once, at the most expected. The worst score asks once
%   for each row of a frequency, so each row carries its share of what the attribute costs at
%   worst.
query_alternative_copies(K, F, S, R) :-
    query_top(snippet, Root, _),
    findall(Group-P, ( snippet(N, Root, string, A, V, F1, _), N \== Root, \+ wildcard(V),
                       att_key(A, K), freq_canon(F1, F0), worst_part(F0, S, P),
                       copy_sources(snippet, Root, K, V, Src),
                       (   Src = [Member], Member = _-MK, att_flag(MK, s)
                       ->  Group = Member
                       ;   Group = row(N)
                       ) ), Rows),
    pairs_values(Rows, Ps),
    sum_list(Ps, Naive),
    Naive > 0,
    keysort(Rows, Sorted),
    group_pairs_by_key(Sorted, Groups),
    foldl(add_group_worst, Groups, 0, Total),
    Total < Naive,
    worst_part(F, S, P0),
    R is P0 * Total / Naive.

add_group_worst(_-Ps, T0, T) :-
    max_list(Ps, P),
    T is T0 + P.

%!  query_part_content(+Key, +Freq, +Silence, -Cost) is semidet.
%   The query is a model with expected parts of the attribute at its top: a description
%   without them misses what the model expects inside them as well (missing_content/4).
%   The worst score asks once for each such part, so each carries its share of the whole.
query_part_content(K, F, S, C) :-
    freq_class(F, pos),
    query_top(snippet, Root, _),
    findall(N, ( snippet(N, Root, multiple, A, _, F0, _), N \== Root, att_key(A, K),
                 freq_canon(F0, F) ), Ns),
    Ns \== [],
    foldl(query_member_cost(K, S), Ns, 0, Total),
    length(Ns, Count),
    C is Total / Count.

query_member_cost(PK, S, N, T0, T) :-
    findall(K-P, ( snippet(M, N, MT, MA, V, MF0, _), M \== N, MT \== referring,
                   \+ wildcard(V), att_key(MA, K), \+ tq_inherit(_, PK, _, K, _),
                   \+ ignoreAttribute(K), \+ pairupAttribute(K),
                   freq_canon(MF0, MF), freq_class(MF, pos),
                   missing_penalty(MF, S, P0), key_weight(K, W),
                   (   MT == multiple -> query_member_cost(K, S, M, 0, P1) ; P1 = 0 ),
                   P is P0 * W + P1 ), KPs0),
    keysort(KPs0, KPs),
    group_pairs_by_key(KPs, Groups),
    foldl(add_key_cost, Groups, 0, Sum),
    T is T0 + Sum.

%!  query_alternatives(+Key, -Freqs) is semidet.
%   The query alone is asserted and holds several values of a one-valued attribute at its
%   top: alternatives, of which a description misses at worst the most expected one. The
%   worst score asks once for each of them, so each carries its share of that one.
query_alternatives(K, Freqs) :-
    att_flag(K, s),
    query_top(Pred, Root, RootKey),
    \+ tq_inherit(RootKey, _, _, _, K),
    findall(F, ( raw_fact(Pred, _, Root, string, A, V, F0, _), Root \== 0, \+ wildcard(V),
                 att_key(A, K0), K0 == K, freq_canon(F0, F) ), Freqs),
    Freqs = [_, _|_].

query_top(Pred, Root, RootKey) :-
    (   current_predicate(snippet/7), snippet(_, _, _, _, _, _, _)
    ->  \+ ( current_predicate(minesnip/7), minesnip(_, _, _, _, _, _, _) ),
        Pred = snippet
    ;   current_predicate(minesnip/7), minesnip(_, _, _, _, _, _, _),
        Pred = minesnip
    ),
    raw_fact(Pred, Root, 0, _, A, _, _, _), !,
    att_key(A, RootKey).

%!  instance_only(+Key, -Numbers) is semidet.
%   The instance role holds nodes of the attribute and the model role none: the query of a
%   run with the models as match objects. Numbers is true when they are all numbers.
instance_only(K, Numbers) :-
    current_predicate(minesnip/7),
    \+ ( current_predicate(snippet/7), snippet(_, _, _, MA, _, _, _), att_key(MA, K) ),
    once(( minesnip(_, P, _, IA, _, _, _), P \== 0, att_key(IA, K) )),
    (   \+ ( minesnip(_, P1, T, IA1, _, _, _), P1 \== 0, T \== number, att_key(IA1, K) )
    ->  Numbers = true
    ;   Numbers = false
    ).

/* ---------------------------------------------------------------------------------
   Attributes only one kind of description carries

   The ontology says which attributes each entity class carries. A deposit's country
   is no attribute of a deposit model: no model can agree or disagree with it, so it
   takes no part in a deposit's scores against the models.
   --------------------------------------------------------------------------------- */

%   Entity classes at the top of a description: classes that no class carries.
top_class(C) :-
    tq_ent_att(C, _),
    \+ tq_ent_att(_, C).

%!  foreign_to_match_objects(+Key) is semidet.
%   While only the query is asserted (its perfect and worst scores), the attribute is one
%   that no other top class than the query's own carries.
foreign_to_match_objects(K) :-
    once(tq_ent_att(_, _)),
    query_class(Q),
    findall(C, ( top_class(C), C \== Q ), Cs0),
    sort(Cs0, Cs),
    Cs \== [],
    \+ ( member(C, Cs), tq_ent_att(C, K) ).

query_class(Q) :-
    (   current_predicate(snippet/7), snippet(_, _, _, _, _, _, _)
    ->  \+ ( current_predicate(minesnip/7), minesnip(_, _, _, _, _, _, _) ),
        snippet(_, 0, _, A, _, _, _)
    ;   current_predicate(minesnip/7),
        minesnip(_, 0, _, A, _, _, _)
    ),
    !,
    att_key(A, Q).

%!  foreign_keys(+ModelRootAttribute, +InstanceGroup, -Keys) is det.
%   The attributes of the instance's top nodes that the model's class does not carry.
foreign_keys(MA, ig(Is, _, _, _), Keys) :-
    att_key(MA, MC),
    (   tq_ent_att(MC, _)
    ->  findall(K, ( member(I, Is), arg(4, I, K), \+ tq_ent_att(MC, K) ), Ks),
        sort(Ks, Keys)
    ;   Keys = []
    ).

%   What an instance value costs when the model has nothing of it.
extra_part(F, P) :-
    (   freq_class(F, pos) -> score(extra_instance_value, F, P) ; P = 0 ).

%   The worst part is what the node costs when the other description has nothing of it:
%   an expected value missing. A value the model does not expect costs nothing when it is
%   not there, so the worst score is one a description can really reach.
worst_part(F, S, P) :-
    freq_class(F, Class),
    (   F == 'must have' -> score(mustHave, any, P)
    ;   F == 'must exclude' -> P = 0
    ;   Class == neg -> P = 0
    ;   missing_penalty(F, S, P)
    ).

%!  missing_penalty(+Freq, +Silence, -Penalty)
%   An expected value that the other description does not mention: extra_model_value,
%   and NotPresentInIns on top when silence implies absence.
missing_penalty(F, S, P) :-
    score(extra_model_value, F, P0),
    (   S == never
    ->  score('NotPresentInIns', F, P1),
        P is P0 + P1
    ;   P = P0
    ).

%!  recalculateScores(+ModelFreq, +InsFreq, +ChildSum, -Score, _, _, +Other)
%   The children of a node count in full, whatever the node's frequency.
recalculateScores(_, _, N, R, _, _, _) :-
    R is N.

%   penalty(Name, Value) and reward(Name, Value): Name is ScoreType(Freq) or
%   FreqScoreType(_), as in penalty(alwaysNotPresentInIns(_), A).
penalty(T, A) :- named_score(T, penalty, A).
reward(T, A) :- named_score(T, reward, A).

named_score(T, Kind, A) :-
    compound(T),
    compound_name_arguments(T, Name, Args),
    (   Args = [F], atom(F), score_kind(Name, Kind)
    ->  score(Name, F, A)
    ;   score_kind(Type, Kind),
        atom_concat(F, Type, Name),
        F \== ''
    ->  score(Type, F, A)
    ).

%!  ancestorTrace(+X, +Y, +Acc, -Chain)
%   Chain is [X, ..., Y]: Y reached from X down a value hierarchy (or the kind-of chain
%   of attributes). Fails when Y is not below X.
ancestorTrace(X, Y, Acc, Chain) :-
    trace_up(X, Y, Acc, Chain, 0), !.

%!  relatedKind(+Attribute, +X, +Y, -Kind) is semidet.
%   The kind two values of the attribute share when the matching reads them as related
%   siblings (marcasite and pyrite: iron sulfides), for the explanation of a related pair.
relatedKind(A, X, Y, Kind) :-
    prepared,
    att_key(A, K),
    key_info(K, KI),
    value_chain(KI, X, CX),
    value_chain(KI, Y, CY),
    CX = [Kind|_],
    CY = [Kind|_],
    shared_kind(K, CX, Kind).

trace_up(X, X, Acc, [X|Acc], _) :- !.
trace_up(X, Y, Acc, Chain, N) :-
    N < 64,
    N1 is N + 1,
    (   tq_val(_, Y, P), P \== ''
    ;   tq_att_kind_of_(Y, P)
    ),
    trace_up(X, P, [Y|Acc], Chain, N1).

:- tq_progress.

/* ---------------------------------------------------------------------------------
   The match goal
   --------------------------------------------------------------------------------- */

%!  match(_, _, -Score, -Penalties, -Rewards, -Comments)
%   Compares the description in the instance role (minesnip/7) with the one in the model
%   role (snippet/7).
match(_, _, Score, Penalties, Rewards, Comments) :-
    once(match_(snippet, minesnip, Score, Penalties, Rewards, Comments)).

%!  match_facts(+Role, +Facts, -Score, -Penalties, -Rewards, -Comments)
%   Matches a description given as a list of f(NodeID, ParentNodeID, Type, Attribute, Value,
%   Frequency, Modifier) terms, in the order they would be asserted, in Role (minesnip or
%   snippet) against the description asserted in the other role. It answers what asserting
%   the facts as Role/7 and running match/6 answers, and asserts nothing: several threads
%   may run it at once, each with its own facts, once prepare_matching/0 has run.
match_facts(Role, Facts, Score, Penalties, Rewards, Comments) :-
    must_be(oneof([minesnip, snippet]), Role),
    must_be(list, Facts),
    View = lv(Facts, cell(none, none, none, none, none)),
    (   Role == minesnip
    ->  once(match_(snippet, View, Score, Penalties, Rewards, Comments))
    ;   once(match_(View, minesnip, Score, Penalties, Rewards, Comments))
    ).

%!  prepare_matching
%   Derives, once the query is asserted and before matching starts, everything a match
%   would otherwise derive and assert on first use, so that matching threads only read
%   shared clauses.
prepare_matching :-
    ensure_facts,
    prepared.

%!  match_node_lines(+Shown)
%   Shown true (as at the start): a match sends a progress line for each node at the top and
%   before the nodes below it; false: it sends only its first and last lines, as no list
%   shows the others. Set on the main thread before matching starts.
match_node_lines(true) :-
    retractall(tq_node_lines_off).
match_node_lines(false) :-
    (   tq_node_lines_off -> true ; assertz(tq_node_lines_off) ).

%   MSrc and ISrc: where the descriptions' facts are read, the asserted predicate of the
%   role or a list view (lv/2).
match_(MSrc, ISrc, Score, Penalties, Rewards, Comments) :-
    ensure_facts,
    prepared,
    description(snippet, MSrc, desc(MRoot, _, MRef)),
    description(minesnip, ISrc, desc(IRoot, Silence, IRef)),
    b_setval(tq_sources, src(MSrc, ISrc)),
    trunk_title(MSrc, MTitle),
    trunk_title(ISrc, ITitle),
    score_table(Scores),
    pairing_scores(Scores, PairingScores),
    b_setval(tq_pairing_scores, PairingScores),
    factor('ReducedRewardPercent', Reduced),
    factor('NumericTolerancePercent', Tolerance),
    Ctx = ctx(Silence, Reduced, Tolerance),
    append(MRef, IRef, RefKeys),
    (   current_predicate(vb_msgRlist/1), \+ tq_node_lines_off -> Lines = true ; Lines = false ),
    (   root_fact(MSrc, _, _, MA, _, _) -> foreign_keys(MA, IRoot, Foreign) ; Foreign = [] ),
    b_setval(tq_foreign_keys, Foreign),
    Env = env(Ctx, Scores, RefKeys, Lines),
    tq_msg_level(0),
    tq_msg('Comparing ~w with ~w.', [MTitle, ITitle]),
    tq_msg('Silence implies ~w.', [Silence]),
    % the lines of the nodes at the top are shown at level 1
    tq_msg_level(1),
    b_setval(tq_paired_parts, p([], [])),
    b_setval(tq_met_copies, p([], [])),
    b_setval(tq_agreement, false),
    (   root_fact(ISrc, IRootId, _, _, _, _) -> true ; IRootId = 0 ),
    (   root_fact(MSrc, MRootId, _, _, _, _) -> true ; MRootId = 0 ),
    MRoot = mg(MTop, _, _, _, _),
    % the query's top is the same at every match of a run
    desc_memo(MSrc, top_keys, MTopKeys, kid_keys(MTop, MTopKeys)),
    IRoot = ig(ITop, _, _, _),
    kid_keys(ITop, ITopKeys),
    b_setval(tq_top, top(IRootId, MTopKeys, MRootId, ITopKeys)),
    b_setval(tq_paired_copies, []),
    match_level(MRoot, IRoot, 1, Env, s(0, 0), s(Penalties0, Rewards0), Comments, []),
    Penalties is Penalties0,
    Rewards is Rewards0,
    Score is Penalties - Rewards,
    tq_msg_level(0),
    tq_msg('Raw score ~w (penalties ~w, rewards ~w).', [Score, Penalties, Rewards]).

trunk_title(Src, Title) :-
    (   root_fact(Src, _, _, _, Title0, _) -> Title = Title0 ; Title = '(none)' ).

ensure_facts :-
    ( current_predicate(snippet/7) -> true ; dynamic(snippet/7) ),
    ( current_predicate(minesnip/7) -> true ; dynamic(minesnip/7) ).

model_root(Src, R) :-
    (   root_fact(Src, R0, model, _, _, _) -> R = R0
    ;   root_fact(Src, R0, _, _, _, _) -> R = R0
    ;   R = 0
    ).

instance_root(Src, R, Silence) :-
    (   root_fact(Src, R0, mine, _, _, M) -> R = R0, silence(M, Silence)
    ;   root_fact(Src, R0, _, _, _, M) -> R = R0, silence(M, Silence)
    ;   R = 0, Silence = possible
    ).

silence(never, never) :- !.
silence(_, possible).

node_value(number, V, M, num(V, M)) :- !.
node_value(_, V, _, V).

/* ---------------------------------------------------------------------------------
   Descriptions read into trees

   Each description is read once into a tree of its nodes and kept while its facts
   and the ontology stay as they are: the query stays asserted through a whole run,
   so each comparison reads only the match object.

   desc(RootGroup, Silence, RefKeys)
     RootGroup  the group of the trunk's children
     Silence    never or possible (from the instance trunk; possible in the model role)
     RefKeys    the attribute keys of the description's referring nodes

   A group holds the children of one node, in the order of their facts:
     mg(Ms, Slots, Probes, PlainKeys-ByKey, OtherKeys)  model role
     ig(Is, Slots, Entries, OtherByKey)                 instance role
   Slots counts the distinct NodeIDs of the children; each child has its slot.
   Model node:    m(Slot, Id, Type, Key, Value, Freq, FreqIndex, FreqClass, Word, Dup,
                    Special, Kids, Info)
   Instance node: i(Slot, Id, Type, Key, Value, Freq, FreqIndex, FreqClass, Word,
                    Special, Kids, Info)
   Kids is the node's own group. Value is num(Number, Modifier) for a number node.
   Word is the frequency as comment lines carry it. Dup: the model node shares its
   attribute and value with a sibling (not for composites). Special: ignored, referring
   by domain or reified (referring nodes of the descriptions are looked at per match).

   Pairs of plain string nodes are found by looking up the entries of a group, a key-sorted
   list, among its model's probes, an assoc from each key to its probes in order:
     Probes   (InsKey-ModelValue)-fwd(M, AttRel) and (ModelKey-Ancestor)-sup(M, Steps)
     Entries  (Key-Value)-e(I, eq) and (Key-Ancestor)-e(I, below)
   Steps counts the levels from the model's value up to the ancestor.
   PlainKeys (Key-(M-AttRel)) and OtherByKey (Key-I) pair plain model nodes with the
   instance nodes that are not plain; OtherKeys (Key-o(M, AttRel, Ignored)) pair the
   other model nodes with every instance node. ByKey (Key-Ms) holds the plain model nodes
   by attribute key, in their order under each key.
   --------------------------------------------------------------------------------- */

%   A tree is kept for the next match unless the description changed at the match
%   before as well: the match objects change every time, the query does not. A
%   description given as a list is read every time.
description(Pred, Src, Desc) :-
    (   Src == Pred
    ->  description(Pred, Desc)
    ;   build_description(Pred, Src, Desc)
    ).

description(Pred, Desc) :-
    desc_key(Pred, Key),
    desc_var(Pred, Var),
    (   nb_current(Var, Stored)
    ->  true
    ;   Stored = none
    ),
    (   Stored = stored(Key0, Desc0), Key0 == Key
    ->  Desc = Desc0
    ;   build_description(Pred, Pred, Desc),
        (   Stored == none
        ->  nb_setval(Var, stored(Key, Desc))
        ;   Stored = changed(Key0), Key0 == Key
        ->  nb_setval(Var, stored(Key, Desc))
        ;   nb_setval(Var, changed(Key))
        )
    ),
    memo_var(Pred, MemoVar),
    (   nb_current(MemoVar, memo(MemoKey, _)), MemoKey == Key
    ->  true
    ;   empty_assoc(Empty),
        nb_setval(MemoVar, memo(Key, Empty))
    ).

desc_var(snippet, tq_model_description).
desc_var(minesnip, tq_instance_description).

%   What a match works out from an asserted description alone (the query, in a run) is kept
%   for the next match as long as the description's key stays: memo(Key, Assoc), emptied
%   whenever the key changes.
memo_var(snippet, tq_model_memo).
memo_var(minesnip, tq_instance_memo).

%!  desc_memo(+Src, +Item, -Value, :Goal)
%   Value of Item for the description read from Src: remembered when Src is asserted, found
%   by Goal (which binds Value) the first time and every time for a list.
desc_memo(Src, Item, Value, Goal) :-
    (   atom(Src),
        memo_var(Src, Var),
        nb_current(Var, memo(Key, Memo))
    ->  (   get_assoc(Item, Memo, Value0)
        ->  Value = Value0
        ;   once(Goal),
            put_assoc(Item, Memo, Value, Memo1),
            nb_setval(Var, memo(Key, Memo1))
        )
    ;   once(Goal)
    ).

%   What a description's tree depends on. The generation of a predicate stays as it
%   was after abolish/1, so the number of clauses is part of the key.
desc_key(Pred, k(G, N, O)) :-
    functor(Head, Pred, 7),
    predicate_key(Head, G, N),
    flag(tq_ontology_version, O, O).

predicate_key(Head, G, N) :-
    (   predicate_property(Head, last_modified_generation(G0)) -> G = G0 ; G = none ),
    (   predicate_property(Head, number_of_clauses(N0)) -> N = N0 ; N = 0 ).

build_description(Pred, Src, desc(RootGroup, Silence, RefKeys)) :-
    (   Pred == snippet
    ->  model_root(Src, Root), Silence = possible, Role = model
    ;   instance_root(Src, Root, Silence), Role = instance
    ),
    (   Role == instance,
        Src = lv(Facts, Cell), arg(5, Cell, none), list_slots(Facts, BySlot, RefAs)
    ->  % no node of the list is its own parent; its copies are looked up as its nodes are
        % made, and kept with those found
        instance_nodes(Facts, slots(BySlot), PNs, INs, VCs), KidsArg = 11,
        by_value(VCs, ByValue),
        setarg(5, Cell, copies(BySlot, ByValue))
    ;   list_id_index(Src),
        own_facts(Src, Facts),
        (   Role == model
        ->  model_nodes(Facts, Src, PNs, INs), KidsArg = 12
        ;   instance_nodes(Facts, Src, PNs, INs, _), KidsArg = 11
        ),
        referring_attributes(Src, RefAs)
    ),
    keysort(PNs, ByParent),
    group_pairs_by_key(ByParent, Groups0),
    (   Src == Pred -> Keyed = now ; Keyed = lazy ),
    make_groups(Groups0, Role, Keyed, Groups),
    keysort(INs, ById),
    empty_group(Role, Empty),
    tie_kids(ById, Groups, KidsArg, Empty),
    (   memberchk(Root-G, Groups) -> RootGroup = G ; RootGroup = Empty ),
    maplist(att_key, RefAs, RefKeys).

%   A list whose nodes are looked up by NodeID for each value (a model's, or one read fact by
%   fact) is indexed by NodeID before its nodes are made; another is searched for the few nodes a
%   match looks up (referring nodes). What a list's cell keeps while the list is matched is kept
%   by setarg/3, for the match alone: a copy that outlives backtracking (nb_setarg/3) cost a match
%   more than the lookups it saved.
list_id_index(Src) :-
    (   Src = lv(Facts, Cell), arg(1, Cell, none)
    ->  index_by(Facts, id, ById),
        setarg(1, Cell, ById)
    ;   true
    ).

empty_group(model, mg([], 0, [], []-[], [])).
empty_group(instance, ig([], 0, [], [])).

%   The facts of a description but those of nodes that are their own parent.
own_facts(lv(Facts, _), Own) :- !,
    not_own_parent(Facts, Own).
own_facts(Pred, Own) :-
    findall(f(Id, P, T, A, V, F, M), ( raw_fact(Pred, Id, P, T, A, V, F, M), Id \== P ), Own).

not_own_parent([], []).
not_own_parent([F|Fs], Own) :-
    (   arg(1, F, Id), arg(2, F, P), Id \== P -> Own = [F|Own1] ; Own = Own1 ),
    not_own_parent(Fs, Own1).

%   The attributes of the referring facts of a description.
referring_attributes(lv(Facts, _), As) :- !,
    referring_attributes_(Facts, As).
referring_attributes(Pred, As) :-
    findall(A, raw_fact(Pred, _, _, referring, A, _, _, _), As).

referring_attributes_([], []).
referring_attributes_([F|Fs], As) :-
    (   arg(3, F, referring) -> arg(4, F, A), As = [A|As1] ; As = As1 ),
    referring_attributes_(Fs, As1).

%!  raw_fact(+Src, ?Id, ?P, ?T, ?A, ?V, ?F, ?M) is nondet.
%   A fact of a description: asserted as snippet/7 or minesnip/7, or in a list view
%   lv(Facts, Cell), found by NodeID (list_id_index/1), by ParentNodeID (with Type or not)
%   or by Type through indexes made when first asked for, in the order of the list.
raw_fact(snippet, Id, P, T, A, V, F, M) :- snippet(Id, P, T, A, V, F, M).
raw_fact(minesnip, Id, P, T, A, V, F, M) :- minesnip(Id, P, T, A, V, F, M).
raw_fact(lv(Facts, Cell), Id, P, T, A, V, F, M) :-
    (   nonvar(Id)
    ->  arg(1, Cell, ById),
        (   ById == none -> Fs = Facts ; get_assoc(Id, ById, Fs) )
    ;   nonvar(P)
    ->  (   nonvar(T)
        ->  lv_index(Facts, Cell, parent_type, ByParentType),
            get_assoc(P-T, ByParentType, Fs)
        ;   lv_index(Facts, Cell, parent, ByParent),
            get_assoc(P, ByParent, Fs)
        )
    ;   nonvar(T)
    ->  lv_index(Facts, Cell, type, ByType),
        get_assoc(T, ByType, Fs)
    ;   Fs = Facts
    ),
    member(f(Id, P, T, A, V, F, M), Fs).

%   A fact at the top of a description (ParentNodeID 0).
root_fact(snippet, Id, T, A, V, M) :- snippet(Id, 0, T, A, V, _, M).
root_fact(minesnip, Id, T, A, V, M) :- minesnip(Id, 0, T, A, V, _, M).
root_fact(lv(Facts, _), Id, T, A, V, M) :- member(f(Id, 0, T, A, V, _, M), Facts).

%   Cell: cell(ById, ByParent, ByType, ByParentType, Copies), each none until first asked for.
lv_index(Facts, Cell, By, Index) :-
    index_arg(By, N),
    arg(N, Cell, Index0),
    (   Index0 == none
    ->  index_by(Facts, By, Index),
        nb_setarg(N, Cell, Index)
    ;   Index = Index0
    ).

index_arg(id, 1).
index_arg(parent, 2).
index_arg(type, 3).
index_arg(parent_type, 4).

%   The facts of a list are ground: they are indexed as they are, not copied.
index_pairs([], _, []).
index_pairs([F|Fs], By, [K-F|KFs]) :-
    index_key(By, F, K),
    index_pairs(Fs, By, KFs).

index_key(id, f(Id, _, _, _, _, _, _), Id).
index_key(parent, f(_, P, _, _, _, _, _), P).
index_key(type, f(_, _, T, _, _, _, _), T).
index_key(parent_type, f(_, P, T, _, _, _, _), P-T).

index_by(Facts, By, Assoc) :-
    fact_groups(Facts, By, Groups),
    % the keys are in order already: they are not sorted again
    ord_list_to_assoc(Groups, Assoc).

model_nodes([], _, [], []).
model_nodes([f(Id, P, T, A, V, F, M)|Fs], Pred, [P-Node|PNs], [Id-Node|INs]) :-
    Node = m(_Slot, Id, T, K, V1, F, FI, FC, W, _Dup, Sp, _Kids, Info),
    att_info(A, K, KI),
    node_value(T, V, M, V1),
    freq_info(F, FI, FC, W),
    KI = ki(_, Ignored, Sp, Related),
    (   T == string, Ignored == false, \+ wildcard(V1)
    ->  value_chain(KI, V1, Chain),
        copy_sources(Pred, P, K, V1, Src),
        one_valued_here(Pred, P, K, One),
        Info = plain(Related, Chain, nd(Src, One))
    ;   Info = other(Ignored, Related)
    ),
    model_nodes(Fs, Pred, PNs, INs).

%   Pred: where the copy sources are found, or slots(BySlot) for a list's (list_copies/2).
%   VCs: the nodes holding a copy, as value_copies/3 gives them.
instance_nodes([], _, [], [], []).
instance_nodes([f(Id, P, T, A, V, F, M)|Fs], Pred, [P-Node|PNs], [Id-Node|INs], VCs) :-
    Node = i(_Slot, Id, T, K, V1, F, FI, FC, W, Sp, _Kids, Info),
    (   tq_att_info(A, K0, KI0) -> K = K0, KI = KI0 ; att_key(A, K), key_info(K, KI) ),
    (   T == number -> V1 = num(V, M) ; V1 = V ),
    (   freq_info_(F, FI0, FC0) -> FI = FI0, FC = FC0, W = F ; freq_info(F, FI, FC, W) ),
    KI = ki(Dom, _, Sp, _),
    (   T == string, \+ wildcard(V1)
    ->  (   Dom = d(D)
        ->  ( tq_vchain(V1, D, Chain) -> true ; Chain = [] )
        ;   ( tq_vchain(V1, _, Chain) -> true ; Chain = [] )
        ),
        (   Pred = slots(BySlot)
        ->  (   get_assoc(P-K-V1, BySlot, Src) -> VCs = [V1-(Id-P-K-Src)|VCs1] ; Src = [], VCs = VCs1 )
        ;   copy_sources(Pred, P, K, V1, Src),
            VCs = VCs1
        ),
        Info = plain(Chain, Src)
    ;   Info = other,
        VCs = VCs1
    ),
    instance_nodes(Fs, Pred, PNs, INs, VCs1).

/* ---------------------------------------------------------------------------------
   Values copied from a part

   The inheritance rules of the ontology copy a value of a part (a host-rock unit's rock
   type, an ore body's minerals) to the node that holds the part, and across references
   to the nodes a part refers to. Such a copy states the same fact again. It is known by
   the rule that makes it: Src lists the parts that hold the value as one of their own
   members (each with the member's attribute), [] for a value that no rule copies here. A
   copy whose part is paired with a part of the other description that describes the
   member's attribute is counted inside that pair and not again. A value is one fact however
   many copies the rules make of it (a unit's age at the top and in each ore body the unit
   hosts), and it is counted once. Where the partner part is silent on the member, a copy that
   meets the other description where it stands (a pair, a model value left out of an
   attribute the description lists there, a deposit's value contradicting the model's there)
   counts there, and the member costs nothing in the part (note_met_copies/9); a copy that
   meets nothing costs nothing, and the member is missing or extra in the part, where it is
   described (left_in_part/2).
   --------------------------------------------------------------------------------- */

%   Every rule that copies a value names the node that takes the copy first and the
%   copy's attribute last: a value that no rule copies to its node is no copy.
%   A list's copies are worked out once for the whole list (list_copies/2).
copy_sources(lv(Facts, Cell), P, K, V, Src) :-
    list_copies(lv(Facts, Cell), copies(BySlot, _)), !,
    (   get_assoc(P-K-V, BySlot, Src0) -> Src = Src0 ; Src = [] ).
copy_sources(Pred, P, K, V, Src) :-
    (   tq_inherit(_, _, _, _, K),
        raw_fact(Pred, P, _, _, PA, _, _, _),
        att_key(PA, PK),
        tq_inherit(PK, _, _, _, K)
    ->  findall(S, copy_source(Pred, P, PK, K, V, S), Src0),
        sort(Src0, Src)
    ;   Src = []
    ).

%   A part under the same node holds the value, and a rule lifts it from there.
copy_source(Pred, P, PK, K, V, C-MK) :-
    raw_fact(Pred, C, P, multiple, CA, _, _, _),
    C \== P,
    att_key(CA, CK),
    tq_inherit(PK, CK, CK, MK, K),
    raw_fact(Pred, _, C, _, MA, V, _, _),
    att_key(MA, MK).
%   A node that refers to this one holds the value, and a rule carries it across the
%   reference.
copy_source(Pred, P, PK, K, V, Q-MK) :-
    raw_fact(Pred, _, Q, referring, RA, T, _, _),
    number(T), T =:= P,
    att_key(RA, RK),
    tq_inverse(RK, Route),
    raw_fact(Pred, Q, _, _, QA, _, _, _),
    att_key(QA, QK),
    tq_inherit(PK, Route, QK, MK, K),
    raw_fact(Pred, _, Q, _, MA, V, _, _),
    att_key(MA, MK).

%!  list_copies(+ListView, -Copies) is det.
%   The copies of a list's values, found in one pass over its parts and references rather than
%   again for each value: copies(BySlot, ByValue), BySlot from P-K-V to the sorted sources of
%   copy_sources/5, ByValue from V to the string facts that hold it as a copy, Id-P-K-Sources in
%   the order of the list (member_copy/6). Kept in the list's cell. A list whose facts are not
%   ground, whose nodes or references are not integers or that has a node that is its own parent
%   is read fact by fact (unindexed).
list_copies(lv(Facts, Cell), Copies) :-
    arg(5, Cell, Copies0),
    (   Copies0 == none
    ->  (   list_slots(Facts, BySlot, _)
        ->  value_copies(Facts, BySlot, VCs),
            by_value(VCs, ByValue),
            Copies = copies(BySlot, ByValue)
        ;   Copies = unindexed
        ),
        setarg(5, Cell, Copies)
    ;   Copies = Copies0
    ).

%   BySlot of list_copies/2, and the attributes of the list's referring facts
%   (referring_attributes/2); fails for a list read fact by fact.
list_slots(Facts, BySlot, RefAs) :-
    ground(Facts),
    copy_origins(Facts, Origins, RefAs),
    (   Origins == []
    ->  empty_assoc(BySlot)
    ;   origin_nodes(Origins, Ids0, Parents0),
        sort(Ids0, Ids),
        sort(Parents0, Parents),
        origin_facts(Facts, Ids, Parents, IdFs, ParentFs),
        fact_groups(IdFs, ById),
        fact_groups(ParentFs, ByParent),
        findall((P-K-V)-S, ( member(O, Origins),
                             origin_copy(O, ById, ByParent, P, K, V, S) ), Es0),
        sort(Es0, Es),
        group_pairs_by_key(Es, Slots),
        ord_list_to_assoc(Slots, BySlot)
    ).

by_value(VCs0, ByValue) :-
    keysort(VCs0, VCs),
    group_pairs_by_key(VCs, ByValue0),
    ord_list_to_assoc(ByValue0, ByValue).

%   Where copies may come from: the parts, part(C, P, CA), and the references, ref(Q, P, RA)
%   (Q refers to P). Node ids are integers, no node is its own parent, and a reference names a
%   node by its id, or the list is read fact by fact.
copy_origins([], [], []).
copy_origins([f(Id, P, T, A, V, _, _)|Fs], Os, As) :-
    integer(Id),
    integer(P),
    Id =\= P,
    (   T == multiple -> Os = [part(Id, P, A)|Os1], As = As1
    ;   T == referring
    ->  As = [A|As1],
        (   number(V) -> integer(V), Os = [ref(P, V, A)|Os1] ; Os = Os1 )
    ;   Os = Os1, As = As1
    ),
    copy_origins(Fs, Os1, As1).

%   The nodes whose facts the origins look up: by id, the node that takes the copy and the one
%   that refers to it; by parent, the part and the referring node, whose members are copied.
origin_nodes([], [], []).
origin_nodes([O|Os], Ids, Parents) :-
    (   O = part(C, P, _)
    ->  Ids = [P|Ids1], Parents = [C|Parents1]
    ;   O = ref(Q, P, _),
        Ids = [P, Q|Ids1], Parents = [Q|Parents1]
    ),
    origin_nodes(Os, Ids1, Parents1).

%   The facts of those nodes, Id-Fact and Parent-Fact in the order of the list: the few the
%   origins look up, rather than the whole list grouped twice.
origin_facts([], _, _, [], []).
origin_facts([F|Fs], Ids, Parents, IdFs, ParentFs) :-
    arg(1, F, Id),
    arg(2, F, P),
    (   memberchk(Id, Ids) -> IdFs = [Id-F|IdFs1] ; IdFs = IdFs1 ),
    (   memberchk(P, Parents) -> ParentFs = [P-F|ParentFs1] ; ParentFs = ParentFs1 ),
    origin_facts(Fs, Ids, Parents, IdFs1, ParentFs1).

%   copy_source/6 for every value of a list at once: the value's node P, its attribute key K and
%   value V. P's key is the one copy_sources/5 takes, the first of P's facts with a rule that
%   copies to K. The members' keys are looked up once for each part, not again for each rule.
origin_copy(part(C, P, CA), ById, ByParent, P, K, V, C-MK) :-
    memberchk(P-PFs, ById),
    att_key(CA, CK),
    fact_keys(PFs, PKs),
    copy_rules(part(PKs, CK), Rules),
    Rules \== [],
    member_values(C, ByParent, MVs),
    member(MK-K, Rules),
    member(MK-V, MVs).
origin_copy(ref(Q, P, RA), ById, ByParent, P, K, V, Q-MK) :-
    memberchk(P-PFs, ById),
    memberchk(Q-QFs, ById),
    att_key(RA, RK),
    fact_keys(PFs, PKs),
    fact_keys(QFs, QKs),
    copy_rules(ref(RK, QKs, PKs), Rules),
    Rules \== [],
    member_values(Q, ByParent, MVs),
    member(MK-K, Rules),
    member(MK-V, MVs).

%!  copy_rules(+Origin, -Rules) is det.
%   The rules that copy to a node of the keys PKs from its part of key CK, part(PKs, CK), or from
%   a node of the keys QKs that refers to it by an attribute of key RK, ref(RK, QKs, PKs): MK-K,
%   the member's key and the copy's, sorted. The same few origins come back in every description
%   of a run, so they are kept, per thread, until the ontology changes.
copy_rules(Origin, Rules) :-
    flag(tq_ontology_version, O, O),
    (   nb_current(tq_copy_rules, rules(O0, Kept0)), O0 == O
    ->  Kept = Kept0
    ;   empty_assoc(Kept)
    ),
    (   get_assoc(Origin, Kept, Rules0)
    ->  Rules = Rules0
    ;   origin_rules(Origin, Rules),
        put_assoc(Origin, Kept, Rules, Kept1),
        nb_setval(tq_copy_rules, rules(O, Kept1))
    ).

origin_rules(part(PKs, CK), Rules) :-
    findall(MK-K, ( member(PK, PKs), tq_inherit(PK, CK, CK, MK, K),
                    first_copy_key(PKs, K, PK) ), Rules0),
    sort(Rules0, Rules).
origin_rules(ref(RK, QKs, PKs), Rules) :-
    findall(MK-K, ( tq_inverse(RK, Route), member(QK, QKs), member(PK, PKs),
                    tq_inherit(PK, Route, QK, MK, K), first_copy_key(PKs, K, PK) ), Rules0),
    sort(Rules0, Rules).

%   The facts of a list by id or by parent, Key-Facts in the order of the keys and, under each, of
%   the list: few are looked up, so they are searched rather than indexed.
fact_groups(Facts, By, Groups) :-
    index_pairs(Facts, By, KFs),
    fact_groups(KFs, Groups).

fact_groups(KFs, Groups) :-
    keysort(KFs, Sorted),
    group_pairs_by_key(Sorted, Groups).

fact_keys([], []).
fact_keys([f(_, _, _, A, _, _, _)|Fs], [K|Ks]) :-
    att_key(A, K),
    fact_keys(Fs, Ks).

first_copy_key(PKs, K, PK) :-
    once(( member(PK0, PKs), tq_inherit(PK0, _, _, _, K) )),
    PK0 == PK.

%   The members of a node, Key-Value.
member_values(C, ByParent, MVs) :-
    (   memberchk(C-Fs, ByParent) -> fact_values(Fs, MVs) ; MVs = [] ).

fact_values([], []).
fact_values([f(_, _, _, A, V, _, _)|Fs], [K-V|KVs]) :-
    att_key(A, K),
    fact_values(Fs, KVs).

%   The string facts of a list holding a copy, by value, in the order of the list.
value_copies([], _, []).
value_copies([f(Id, P, T, A, V, _, _)|Fs], BySlot, VCs) :-
    (   T == string, Id \== P,
        att_key(A, K),
        get_assoc(P-K-V, BySlot, Src)
    ->  VCs = [V-(Id-P-K-Src)|VCs1]
    ;   VCs = VCs1
    ),
    value_copies(Fs, BySlot, VCs1).

%!  counted_in_part(+Info, +Role) is semidet.
%   The node (its Info) is a copy of a member of a part that is paired in this match with a
%   part that describes the member's attribute too. Where the partner is silent on it (a
%   deposit's shale unit paired with a model's unit that names no environment), the copy is
%   the only place the value meets the other description, and it is scored there.
counted_in_part(Info, Role) :-
    copy_src(Info, Src),
    Src \== [],
    b_getval(tq_paired_parts, p(MP, IP)),
    (   Role == model -> Paired = MP ; Paired = IP ),
    member(S-MK, Src),
    memberchk(S-PartnerKeys, Paired),
    ord_memberchk(MK, PartnerKeys), !.

%!  left_in_part(+Info, +Role) is semidet.
%   The node is a copy of a member of a part that is paired in this match: left without
%   partner where the copy stands, and of an attribute the other description does not list
%   there, the value is missing or extra in that pair already (a deposit's unit that names no
%   age, paired with a model's unit of Paleozoic age, misses the age once, in the unit, not
%   again at the top and in the ore body the unit hosts).
left_in_part(Info, Role) :-
    copy_src(Info, Src),
    Src \== [],
    b_getval(tq_paired_parts, p(MP, IP)),
    (   Role == model -> Paired = MP ; Paired = IP ),
    member(S-_, Src),
    memberchk(S-_, Paired), !.

kid_keys(Kids, Keys) :-
    findall(K, ( member(N, Kids), arg(4, N, K) ), Ks),
    sort(Ks, Keys).

copy_src(plain(_, _, nd(Src, _)), Src).
copy_src(plain(_, Src), Src).

%   The frequency as an index into the score table (always, usually, sometimes, rarely,
%   never, any), its class and its word in comment lines.
freq_info(F, FI, FC, W) :-
    (   freq_info_(F, FI0, FC0)
    ->  FI = FI0, FC = FC0, W = F
    ;   freq_canon(F, C),
        freq_index(C, FI, FC),
        word(F, W)
    ).

freq_info_(always, 1, pos).
freq_info_(usually, 2, pos).
freq_info_(sometimes, 3, neutral).
freq_info_(rarely, 4, neg).
freq_info_(never, 5, neg).

freq_index(always, 1, pos).
freq_index(usually, 2, pos).
freq_index(sometimes, 3, neutral).
freq_index(rarely, 4, neg).
freq_index(never, 5, neg).
freq_index(any, 6, neutral).

freq_words([always, usually, sometimes, rarely, never, any]).

%   Keyed: now, the key lists of each group made with the tree, which is kept; lazy, made
%   only for the levels a match visits, for a tree read for one match.
make_groups([], _, _, []).
make_groups([P-Nodes|Gs], Role, Keyed, [P-Group|Groups]) :-
    (   Nodes = [Node]
    ->  arg(1, Node, 1), Slots = 1
    ;   slots(Nodes, Slots)
    ),
    (   Role == model
    ->  model_group(Nodes, Slots, Keyed, Group)
    ;   instance_group(Nodes, Slots, Keyed, Group)
    ),
    make_groups(Gs, Role, Keyed, Groups).

%   Children sharing a NodeID share a slot: the slots number the distinct NodeIDs.
slots(Nodes, Slots) :-
    id_keyed(Nodes, INs),
    keysort(INs, Sorted),
    Sorted = [Id-Node|Rest],
    arg(1, Node, 1),
    number_slots(Rest, Id, 1, Slots).

id_keyed([], []).
id_keyed([Node|Nodes], [Id-Node|INs]) :-
    arg(2, Node, Id),
    id_keyed(Nodes, INs).

number_slots([], _, N, N).
number_slots([Id-Node|Rest], Prev, N0, N) :-
    (   Id == Prev
    ->  N1 = N0
    ;   N1 is N0 + 1
    ),
    arg(1, Node, N1),
    number_slots(Rest, Id, N1, N).

model_group(Ms, Slots, lazy, mg(Ms, Slots, lazy, lazy, lazy)) :- !,
    duplicates(Ms).
model_group(Ms, Slots, now, mg(Ms, Slots, Probes, PlainKeys, OtherKeys)) :-
    duplicates(Ms),
    model_key_lists(Ms, Probes, PlainKeys, OtherKeys).

model_key_lists(Ms, Probes, PlainKeys-ByKey, OtherKeys) :-
    model_keys(Ms, Ps, [], PKs, [], OKs, []),
    sort_pairs(Ps, Probes0),
    group_pairs_by_key(Probes0, ProbeGroups0),
    fwd_groups(ProbeGroups0, ProbeGroups),
    ord_list_to_assoc(ProbeGroups, Probes),
    sort_pairs(PKs, PlainKeys),
    sort_pairs(OKs, OtherKeys),
    plain_model_keys(Ms, KMs0),
    keysort(KMs0, KMs),
    group_pairs_by_key(KMs, ByKey).

%   Each key's probes, and those of them a value below the key can meet (fwd): an ancestor the
%   two values share pairs nothing, and a run of such entries skips the model's values below it.
fwd_groups([], []).
fwd_groups([KE-Ps|Gs], [KE-(Ps-Fwd)|FGs]) :-
    fwd_only(Ps, Fwd),
    fwd_groups(Gs, FGs).

fwd_only([], []).
fwd_only([P|Ps], Fwd) :-
    (   P = fwd(_, _) -> Fwd = [P|Fwd1] ; Fwd = Fwd1 ),
    fwd_only(Ps, Fwd1).

sort_pairs([], []) :- !.
sort_pairs([X], [X]) :- !.
sort_pairs(L, S) :- keysort(L, S).

%   Model nodes that share attribute and value with a sibling score nothing, as in the
%   perfect score, unless the attribute is special.
duplicates(Ms) :-
    findall(K-V, ( member(m(_, _, T, K, V, _, _, _, _, _, _, _, _), Ms), T \== multiple ), KVs),
    msort(KVs, Sorted),
    dup_keys(Sorted, Dups),
    mark_duplicates(Ms, Dups).

mark_duplicates([], _).
mark_duplicates([m(_, _, T, K, V, _, _, _, _, Dup, _, _, _)|Ms], Dups) :-
    (   Dups \== [], T \== multiple, memberchk(K-V, Dups) -> Dup = true ; Dup = false ),
    mark_duplicates(Ms, Dups).

dup_keys([A, A|T], [A|R]) :- !, skip_same(A, T, T1), dup_keys(T1, R).
dup_keys([_|T], R) :- !, dup_keys(T, R).
dup_keys([], []).
skip_same(A, [A|T], R) :- !, skip_same(A, T, R).
skip_same(_, T, T).

model_keys([], Ps, Ps, PKs, PKs, OKs, OKs).
model_keys([M|Ms], Ps0, Ps, PKs0, PKs, OKs0, OKs) :-
    arg(13, M, Info),
    (   Info = plain(Related, Chain, _)
    ->  arg(4, M, MK),
        arg(5, M, MV),
        fwd_probes(Related, MV, M, Ps0, Ps1),
        sup_probes(Chain, MK, M, Ps1, Ps2),
        plain_keys(Related, M, PKs0, PKs1),
        OKs0 = OKs1
    ;   Info = other(Ignored, Related),
        Ps0 = Ps2, PKs0 = PKs1,
        other_keys(Related, M, Ignored, OKs0, OKs1)
    ),
    model_keys(Ms, Ps2, Ps, PKs1, PKs, OKs1, OKs).

fwd_probes([], _, _, Ps, Ps).
fwd_probes([IK-AR|Rs], MV, M, [(IK-MV)-fwd(M, AR)|Ps0], Ps) :-
    fwd_probes(Rs, MV, M, Ps0, Ps).

sup_probes(Chain, MK, M, Ps0, Ps) :-
    sup_probes(Chain, 1, MK, M, Ps0, Ps).

sup_probes([], _, _, _, Ps, Ps).
sup_probes([A|As], D, MK, M, [(MK-A)-sup(M, D)|Ps0], Ps) :-
    D1 is D + 1,
    sup_probes(As, D1, MK, M, Ps0, Ps).

plain_keys([], _, Ks, Ks).
plain_keys([IK-AR|Rs], M, [IK-(M-AR)|Ks0], Ks) :-
    plain_keys(Rs, M, Ks0, Ks).

other_keys([], _, _, Ks, Ks).
other_keys([IK-AR|Rs], M, Ignored, [IK-o(M, AR, Ignored)|Ks0], Ks) :-
    other_keys(Rs, M, Ignored, Ks0, Ks).

instance_group(Is, Slots, lazy, ig(Is, Slots, lazy, lazy)) :- !.
instance_group(Is, Slots, now, ig(Is, Slots, Entries, OtherByKey)) :-
    instance_key_lists(Is, Entries, OtherByKey).

instance_key_lists(Is, Entries, OtherByKey) :-
    instance_keys(Is, Es, [], Os, []),
    sort_pairs(Es, Entries),
    sort_pairs(Os, OtherByKey).

%   Every instance node of a group by attribute key, for the model nodes that are not
%   plain.
all_by_key(Is, AllByKey) :-
    key_pairs(Is, As),
    sort_pairs(As, AllByKey).

key_pairs([], []).
key_pairs([I|Is], [IK-I|As]) :-
    arg(4, I, IK),
    key_pairs(Is, As).

instance_keys([], Es, Es, Os, Os).
instance_keys([I|Is], Es0, Es, Os0, Os) :-
    arg(4, I, IK),
    arg(12, I, Info),
    (   Info = plain(Chain, _)
    ->  arg(5, I, IV),
        Es0 = [(IK-IV)-e(I, eq)|Es1],
        below_entries(Chain, IK, I, Es1, Es2),
        Os0 = Os1
    ;   Es0 = Es2,
        Os0 = [IK-I|Os1]
    ),
    instance_keys(Is, Es2, Es, Os1, Os).

below_entries([], _, _, Es, Es).
below_entries([A|As], IK, I, [(IK-A)-e(I, below)|Es0], Es) :-
    below_entries(As, IK, I, Es0, Es).

%   Gives every node its own group (argument Arg): both lists are sorted, by NodeID and
%   by parent.
tie_kids([], _, _, _) :- !.
tie_kids([_-Node|INs], [], Arg, Empty) :- !,
    arg(Arg, Node, Empty),
    tie_kids(INs, [], Arg, Empty).
tie_kids(INs, Gs, Arg, Empty) :-
    INs = [Id-Node|INs1],
    Gs = [P-G|Gs1],
    compare(O, Id, P),
    (   O == (=)
    ->  arg(Arg, Node, G),
        tie_kids(INs1, Gs, Arg, Empty)
    ;   O == (<)
    ->  arg(Arg, Node, Empty),
        tie_kids(INs1, Gs, Arg, Empty)
    ;   tie_kids(INs, Gs1, Arg, Empty)
    ).

/* ---------------------------------------------------------------------------------
   Score settings in force, by frequency index
   sc(SingleMatched, SingleMatchedPossible, NotPresentInIns, extra_model_value, inmodel,
      extra_instance_value, MustHave, MustExclude)
   --------------------------------------------------------------------------------- */

score_table(Table) :-
    predicate_key(tq_score_setting(_, _, _), G, N),
    Key = k(G, N),
    (   nb_current(tq_score_table, stored(Key0, T0)), Key0 == Key
    ->  Table = T0
    ;   freq_words(Fs),
        maplist(score_row(Fs), ['SingleMatched', 'SingleMatchedPossible', 'NotPresentInIns',
                                extra_model_value, inmodel, extra_instance_value], Rows),
        score(mustHave, any, MH),
        score(mustExclude, any, ME),
        append(Rows, [MH, ME], Args),
        Table =.. [sc|Args],
        nb_setval(tq_score_table, stored(Key, Table))
    ).

score_row(Fs, Type, Row) :-
    maplist(score(Type), Fs, Vs),
    Row =.. [f|Vs].

sc_value(N, FI, Sc, V) :-
    arg(N, Sc, Row),
    arg(FI, Row, V).

%   The reward of a model node matched as its frequency expects (reward_for/3).
reward_idx(FI, S, Sc, R) :-
    (   FI == 3, S \== never
    ->  sc_value(2, 3, Sc, R)
    ;   sc_value(1, FI, Sc, R)
    ).

/* ---------------------------------------------------------------------------------
   Matching two groups
   --------------------------------------------------------------------------------- */

%!  match_level(+MGroup, +IGroup, +Depth, +Env, +S0, -S, -Comments, ?Tail)
%   Pairs the children of two paired nodes, scores the pairs and goes down into them.
match_level(MG, IG, Depth, Env, S0, S, C0, C) :-
    MG = mg(Ms, NM, Probes0, PlainKeys0, OtherKeys0),
    IG = ig(Is, NI, Entries0, OtherByKey0),
    (   Ms == [], Is == []
    ->  S = S0, C = C0
    ;   % key lists made at a first visit stay for the next (parts are visited twice)
        (   Probes0 == lazy
        ->  model_key_lists(Ms, Probes, PlainKeys-ByKey, OtherKeys),
            setarg(3, MG, Probes), setarg(4, MG, PlainKeys-ByKey), setarg(5, MG, OtherKeys)
        ;   Probes = Probes0, PlainKeys0 = PlainKeys-ByKey, OtherKeys = OtherKeys0
        ),
        (   Entries0 == lazy
        ->  instance_key_lists(Is, Entries, OtherByKey),
            setarg(3, IG, Entries), setarg(4, IG, OtherByKey)
        ;   Entries = Entries0, OtherByKey = OtherByKey0
        ),
        join_plain(Probes, Entries, Cs0, Cs1),
        join_plain_other(PlainKeys, OtherByKey, Env, Cs1, Cs2),
        (   OtherKeys == []
        ->  Cs2 = []
        ;   all_by_key(Is, AllByKey),
            join_other(OtherKeys, AllByKey, Env, Cs2, [])
        ),
        keysort(Cs0, Sorted),
        functor(UM, u, NM), functor(PM, u, NM),
        functor(UI, u, NI), functor(PI, u, NI),
        choose(Sorted, UM, UI, PM, PI, Pairs),
        note_paired_parts(Pairs),
        note_paired_copies(Pairs),
        described_keys(Is, Described),
        one_valued(ByKey, Pairs, UM, One0),
        alternative_copies(Ms, Pairs, UM, One0, One),
        note_met_copies(Pairs, Ms, Is, UM, UI, Sorted, ByKey, One, Described),
        score_pairs(Pairs, Depth, Env, S0, S1, C0, C1),
        unrelated_values(Is, ByKey, Sorted, NI, UM, UI, One, One1, Depth, Env, S1, S2, C1, C2),
        unmatched_model(Ms, UM, PM, Described, One1, Depth, Env, S2, S3, C2, C3),
        (   Depth =:= 1 -> b_getval(tq_foreign_keys, Foreign) ; Foreign = [] ),
        extra_instance(Is, UI, PI, Foreign, Ms, Env, S3, S, C3, C)
    ).

%   Candidates: (Rank-MId-IId)-c(M, I, Type, Kind). Kind: match (the pair agrees),
%   conflict (a mismatch), or neutral (paired, not scored). Lower ranks are chosen first.

%   A probe meets every entry of its key, in the order of the probes: the entries of a key are
%   looked up among the query's probes rather than walked past all of them.
join_plain(Probes, Es, Cs0, Cs) :-
    (   Probes == []
    ->  Cs = Cs0
    ;   join_entries(Es, Probes, Cs0, Cs)
    ).

join_entries([], _, Cs, Cs).
join_entries([KE-E|Es], Probes, Cs0, Cs) :-
    (   get_assoc(KE, Probes, All-Fwd)
    ->  key_run(Es, KE, Run, Rest),
        ( below_run([E|Run]) -> Ps = Fwd ; Ps = All ),
        probes_meet(Ps, [E|Run], Cs0, Cs1),
        join_entries(Rest, Probes, Cs1, Cs)
    ;   join_entries(Es, Probes, Cs0, Cs)
    ).

probes_meet([], _, Cs, Cs).
probes_meet([P|Ps], Run, Cs0, Cs) :-
    plain_run(Run, P, Cs0, Cs1),
    probes_meet(Ps, Run, Cs1, Cs).

below_run([]).
below_run([e(_, below)|Es]) :-
    below_run(Es).

plain_run([], _, Cs, Cs).
plain_run([E|Es], P, Cs0, Cs) :-
    plain_pair(E, P, Cs0, Cs1),
    plain_run(Es, P, Cs1, Cs).

%   The entries with key K, and the list after them.
key_run([], _, [], []).
key_run([K1-X|Xs], K, Run, Rest) :-
    (   K1 == K
    ->  Run = [X|Run1],
        key_run(Xs, K, Run1, Rest)
    ;   Run = [],
        Rest = [K1-X|Xs]
    ).

%   A value below the model's meets it in full, however far below: the model allows the
%   whole kind. A model value below the instance's may be a match: the reward falls by the
%   reduced-reward percentage for each level between them, so the vaguer the instance,
%   the less it earns.
plain_pair(e(I, Rel), P, Cs0, Cs) :-
    (   P = fwd(M, AR)
    ->  ( Rel == eq -> VR = eq ; VR = sub ),
        plain_candidate(M, I, AR, VR, 0, Cs0, Cs)
    ;   Rel == eq
    ->  P = sup(M, Steps),
        plain_candidate(M, I, same, sup, Steps, Cs0, Cs)
    ;   Cs = Cs0
    ).

plain_candidate(M, I, AR, VR, Steps0, [(Rank-MId-IId)-c(M, I, Type, Kind, Steps)|Cs], Cs) :-
    M = m(_, MId, _, _, _, MF, _, MC, _, _, _, _, _),
    I = i(_, IId, _, _, _, IF, _, IC, _, _, _, _),
    value_type_c(VR, AR, MF, MC, IF, IC, Type, Kind),
    (   AR == ma -> Steps is Steps0 + 1
    ;   AR == ca, roles_told_apart(M, I) -> Steps is Steps0 + 1
    ;   Steps = Steps0
    ),
    att_rank(AR, AR0),
    vr_rank(VR, VR0),
    Rank is AR0 + VR0 + Steps0 / 10.

value_type_c(VR, AR, MF, MC, _IF, IC, Type, Kind) :-
    (   conflict_class(MC, IC)
    ->  Kind = conflict,
        conflict_type(VR, AR, MF, Type)
    ;   Kind = match,
        agree_type(VR, AR, Type)
    ).

%   The model names values of the description's narrower attribute beside the broader one (by-product
%   commodities beside its commodities): its broader attribute means the values in the other roles,
%   and the description's value meets it in a lesser role, as the model's narrower value met by a
%   broader one does.
roles_told_apart(M, I) :-
    arg(2, M, MId),
    arg(4, I, IK),
    b_getval(tq_sources, src(MSrc, _)),
    raw_fact(MSrc, MId, P, _, _, _, _, _),
    once(( raw_fact(MSrc, Id, P, _, A, _, _, _), Id \== P, att_key(A, IK) )).

conflict_class(pos, neg).
conflict_class(neg, pos).
conflict_class(neutral, neg).
conflict_class(neg, neutral).

%   Plain model nodes against instance nodes that are not plain.
join_plain_other([], _, _, Cs, Cs) :- !.
join_plain_other(_, [], _, Cs, Cs) :- !.
join_plain_other(Ks, Is, Ctx, Cs0, Cs) :-
    Ks = [KK-MA|Ks1],
    Is = [KI-_|Is1],
    compare(O, KK, KI),
    (   O == (<)
    ->  join_plain_other(Ks1, Is, Ctx, Cs0, Cs)
    ;   O == (>)
    ->  join_plain_other(Ks, Is1, Ctx, Cs0, Cs)
    ;   key_run(Is, KI, Run, Rest),
        plain_other_run(Ks1, KK, MA, Run, Ctx, Ks2, Cs0, Cs1),
        join_plain_other(Ks2, Rest, Ctx, Cs1, Cs)
    ).

plain_other_run(Ks, K, M-AR, Run, Ctx, Rest, Cs0, Cs) :-
    typed_pairs(Run, M, AR, false, Ctx, Cs0, Cs1),
    (   Ks = [K1-MA1|Ks1], K1 == K
    ->  plain_other_run(Ks1, K, MA1, Run, Ctx, Rest, Cs1, Cs)
    ;   Rest = Ks,
        Cs1 = Cs
    ).

%   Model nodes that are not plain against every instance node.
join_other([], _, _, Cs, Cs) :- !.
join_other(_, [], _, Cs, Cs) :- !.
join_other(Ks, Is, Ctx, Cs0, Cs) :-
    Ks = [KK-O1|Ks1],
    Is = [KI-_|Is1],
    compare(O, KK, KI),
    (   O == (<)
    ->  join_other(Ks1, Is, Ctx, Cs0, Cs)
    ;   O == (>)
    ->  join_other(Ks, Is1, Ctx, Cs0, Cs)
    ;   key_run(Is, KI, Run, Rest),
        other_run(Ks1, KK, O1, Run, Ctx, Ks2, Cs0, Cs1),
        join_other(Ks2, Rest, Ctx, Cs1, Cs)
    ).

other_run(Ks, K, o(M, AR, Ignored), Run, Ctx, Rest, Cs0, Cs) :-
    typed_pairs(Run, M, AR, Ignored, Ctx, Cs0, Cs1),
    (   Ks = [K1-O1|Ks1], K1 == K
    ->  other_run(Ks1, K, O1, Run, Ctx, Rest, Cs1, Cs)
    ;   Rest = Ks,
        Cs1 = Cs
    ).

typed_pairs([], _, _, _, _, Cs, Cs).
typed_pairs([I|Is], M, AR, Ignored, Env, Cs0, Cs) :-
    M = m(_, MId, MT, MK, MV, MF, _, _, _, _, _, _, _),
    I = i(_, IId, IT, IK, IV, IF, _, _, _, _, _, _),
    arg(1, Env, Ctx),
    (   MT == multiple, IT == multiple, Ignored \== true
    ->  pairing_env(Env, PEnv),
        part_kind(M, I, KindScore),
        (   KindScore > 0 -> MayShare = true ; parts_may_share(M, I, PEnv, MayShare) ),
        (   MayShare == true,
            part_agreement(M, I, PEnv, Agreement, Shared),
            ( KindScore >= 0 ; Agreement > 0 ),
            part_gain(M, I, PEnv, Agreement, Gain),
            ( KindScore > 0 ; Shared > 0, Gain > 0 )
        ->  att_rank(AR, AR0),
            Rank0 is AR0 - KindScore * 1000 - Gain,
            ( Agreement > 0 -> Steps = 0 ; Steps = none ),
            Cs0 = [(Rank0-MId-IId)-c(M, I, partial, match, Steps)|Cs1]
        ;   Cs0 = Cs1
        )
    ;   pair_type(n(MId, MT, MK, MV, MF), n(IId, IT, IK, IV, IF), AR, Ignored, Ctx,
                  Type, Kind, Rank0)
    ->  ( reduced_type(Type) -> Steps = 1 ; Steps = 0 ),
        Cs0 = [(Rank0-MId-IId)-c(M, I, Type, Kind, Steps)|Cs1]
    ;   Cs0 = Cs1
    ),
    typed_pairs(Is, M, AR, Ignored, Env, Cs1, Cs).

%   Which parts correspond is a matter of what they hold: pairs are chosen as if silence
%   left the question open, so ticking "Silence Implies Absence" changes what a pair or a
%   part left alone costs, never which parts pair; and a value the model only allows for
%   ("sometimes") that a part leaves out says nothing about which parts correspond, so it
%   costs nothing there (the scores of pairing_scores/2).
pairing_env(env(ctx(_, R, T), _, Ref, L), env(ctx(possible, R, T), Sc, Ref, L)) :-
    b_getval(tq_pairing_scores, Sc).

pairing_scores(Sc, PSc) :-
    Sc =.. [F|Args],
    nth1(4, Args, f(A, U, _, R, N, Any), Rest),
    nth1(4, PArgs, f(A, U, 0, R, N, Any), Rest),
    PSc =.. [F|PArgs].

%!  part_kind(+M, +I, -Kind) is det.
%   What two parts are, read from their members of attributes that take one value (an ore
%   body's form, a rock unit's rock type, an intrusion's form): one point for each such
%   attribute on which they agree (the same value, or one a kind of the other), one against
%   for each on which they differ, where the model names the values its part takes; related
%   values and silence count neither way. Parts of one kind are paired first, whatever their
%   other members say; parts of differing kinds (a stratiform lens and a replacement body)
%   only where their members agree on balance.
part_kind(M, I, Kind) :-
    arg(12, M, mg(MKids, _, _, _, _)),
    arg(11, I, ig(IKids, _, _, _)),
    arg(2, M, MId),
    b_getval(tq_sources, src(MSrc, _)),
    % the query's parts are the same at every match of a run
    desc_memo(MSrc, kind_members(MId), MKVs, model_kind_members(MKids, MKVs)),
    (   MKVs == []
    ->  Kind = 0
    ;   instance_kind_members(IKids, MKVs, IKVs),
        pairs_keys(IKVs, Ks0),
        sort(Ks0, Ks),
        foldl(kind_point(MKVs, IKVs), Ks, 0, Kind)
    ).

%   The members of a part that tell its kind, Key-(Value-Chain) in the order of the members:
%   taken as they are, the tree's nodes are not copied for each pair of parts looked at.
model_kind_members([], []).
model_kind_members([Mm|Ms], KVs) :-
    (   arg(13, Mm, plain(_, MChain, _)), arg(8, Mm, MC), MC \== neg,
        arg(4, Mm, K), att_flag(K, s)
    ->  arg(5, Mm, MV),
        KVs = [K-(MV-MChain)|KVs1]
    ;   KVs = KVs1
    ),
    model_kind_members(Ms, KVs1).

instance_kind_members([], _, []).
instance_kind_members([Ii|Is], MKVs, KVs) :-
    (   arg(12, Ii, plain(IChain, _)), arg(8, Ii, IC), IC \== neg,
        arg(4, Ii, K), memberchk(K-_, MKVs)
    ->  arg(5, Ii, IV),
        KVs = [K-(IV-IChain)|KVs1]
    ;   KVs = KVs1
    ),
    instance_kind_members(Is, MKVs, KVs1).

kind_point(MKVs, IKVs, K, K0, K1) :-
    (   member(K-(MV-_), MKVs), member(K-(IV-_), IKVs), value_relation(K, MV, IV, R), R \== none
    ->  K1 is K0 + 1
    ;   member(K-(_-[P|_]), MKVs), member(K-(_-IChain), IKVs), IChain = [P|_], shared_kind(K, IChain, P)
    ->  K1 = K0
    ;   K1 is K0 - 1
    ).

%!  parts_may_share(+M, +I, +Env, -MayShare) is det.
%   Whether the members of two parts can earn a reward together (MayShare true), found from
%   their candidate pairs alone: only a pair of members that agree, the levels below a pair,
%   and a value the model does not expect left out of an attribute the instance's part lists
%   earn rewards. Parts that share nothing and are not of one kind are no pair, so their
%   agreement is not worked out. The key lists of the groups made here stay for their match.
parts_may_share(M, I, env(Ctx, Sc, RefKeys, _), MayShare) :-
    arg(12, M, MG),
    arg(11, I, IG),
    keyed_model_group(MG, Probes, PlainKeys, OtherKeys),
    MG = mg(Ms, _, _, _, _),
    IG = ig(Is, _, _, _),
    arg(2, M, MId),
    b_getval(tq_sources, src(MSrc, _)),
    % the query's parts are the same at every match of a run
    desc_memo(MSrc, neg_members(MId), Neg, ( neg_member(Ms) -> Neg = true ; Neg = false )),
    (   Neg == true,
        described_keys(Is, Described),
        Described \== [], neg_member_listed(Ms, Described)
    ->  MayShare = true
    ;   Probes \== [],
        plain_rewards(Is, Probes)
    ->  MayShare = true
    ;   % the pairs of plain values share nothing: the other members may still
        keyed_instance_group(IG, _, OtherByKey),
        Env = env(Ctx, Sc, RefKeys, false),
        join_plain_other(PlainKeys, OtherByKey, Env, Cs1, Cs2),
        (   OtherKeys == []
        ->  Cs2 = []
        ;   all_by_key(Is, AllByKey),
            join_other(OtherKeys, AllByKey, Env, Cs2, [])
        ),
        (   rewarding_candidate(Cs1) -> MayShare = true ; MayShare = false )
    ).

%   The key lists of a group, made now unless the group has them: match_level/8 keeps them.
keyed_model_group(MG, Probes, PlainKeys, OtherKeys) :-
    MG = mg(Ms, _, Probes0, PlainKeys0, OtherKeys0),
    (   Probes0 == lazy
    ->  model_key_lists(Ms, Probes, PlainKeys-ByKey, OtherKeys),
        setarg(3, MG, Probes), setarg(4, MG, PlainKeys-ByKey), setarg(5, MG, OtherKeys)
    ;   Probes = Probes0, PlainKeys0 = PlainKeys-_, OtherKeys = OtherKeys0
    ).

keyed_instance_group(IG, Entries, OtherByKey) :-
    IG = ig(Is, _, Entries0, OtherByKey0),
    (   Entries0 == lazy
    ->  instance_key_lists(Is, Entries, OtherByKey),
        setarg(3, IG, Entries), setarg(4, IG, OtherByKey)
    ;   Entries = Entries0, OtherByKey = OtherByKey0
    ).

neg_member(Ms) :-
    member(M, Ms),
    arg(8, M, neg), !.

%   A model member the model does not expect, of an attribute the other part lists: left out,
%   it is rewarded.
neg_member_listed([M|Ms], Described) :-
    (   arg(8, M, neg), arg(4, M, K), ord_memberchk(K, Described)
    ->  true
    ;   neg_member_listed(Ms, Described)
    ).

%   A pair of plain values of the two parts is a rewarding candidate: each instance value and
%   its kinds are looked up among the probes at once, without the sorted entries of the group.
plain_rewards(Is, Probes) :-
    member(I, Is),
    arg(12, I, plain(Chain, _)),
    arg(4, I, IK),
    (   arg(5, I, IV), E = e(I, eq), get_assoc(IK-IV, Probes, Ps-_)
    ;   member(A, Chain), E = e(I, below), get_assoc(IK-A, Probes, _-Ps)
    ),
    member(P, Ps),
    plain_pair(E, P, Cs, []),
    rewarding_candidate(Cs),
    !.

%   A candidate that agrees, or one whose model node holds members of its own.
rewarding_candidate([_-c(M, _, _, Kind, _)|Cs]) :-
    (   Kind == match -> true
    ;   arg(12, M, mg([_|_], _, _, _, _)) -> true
    ;   rewarding_candidate(Cs)
    ).

%!  part_agreement(+M, +I, +Env, -Agreement, -Shared) is det.
%   Two parts (a model's alteration zone and a deposit's) are as alike as their members:
%   the rewards less the penalties of matching the members, without lines or comments.
%   Shared is the rewards alone: parts with no member in common are no pair. A model member
%   of an attribute that the deposit's part says nothing about is silence there, not
%   disagreement: it does not hold the parts apart, and costs when the pair is scored.
part_agreement(M, I, env(Ctx, Sc, RefKeys, _), Agreement, R) :-
    arg(12, M, MKids),
    arg(11, I, IKids),
    b_getval(tq_paired_parts, Paired),
    b_getval(tq_met_copies, Met),
    b_getval(tq_agreement, Outer),
    b_setval(tq_agreement, true),
    match_level(MKids, IKids, 2, env(Ctx, Sc, RefKeys, false), s(0, 0), s(P, R), _, []),
    b_setval(tq_agreement, Outer),
    b_setval(tq_paired_parts, Paired),
    b_setval(tq_met_copies, Met),
    Agreement is R - P.

%!  part_gain(+M, +I, +Env, +Agreement, -Gain) is det.
%   What pairing two parts saves against leaving both without partner: the agreement of
%   their members, and the reward of the pair when their members agree on balance,
%   against the cost of the model's part missing, with what it holds of the attributes the
%   instance's part describes (its other members cost alike paired or not), and the
%   instance's part extra. Parts
%   are paired when it saves something, the best savings first, so the pairs do not
%   depend on the order of the nodes.
part_gain(M, I, Env, Agreement, Gain) :-
    M = m(_, _, _, _, _, MF, MFI, MC, _, _, _, _, _),
    I = i(_, _, _, _, _, _, IFI, IC, _, _, _, _),
    Env = env(ctx(Silence, _, _), Sc, _, _),
    (   Agreement > 0,
        pair_score(partial, match, 0, MFI, MC, IC, Env, _, Reward0)
    ->  Reward = Reward0
    ;   Reward = 0
    ),
    (   unmatched_score_(MC, Silence, MF, MFI, Sc, MPen, MRew) -> Missing0 is MPen - MRew ; Missing0 = 0 ),
    arg(11, I, ig(IKids, _, _, _)),
    described_keys(IKids, IKeys),
    missing_content(M, Env, IKeys, s(0, 0), s(Content, _)),
    Missing is Missing0 + Content,
    (   IC == pos -> sc_value(6, IFI, Sc, Extra) ; Extra = 0 ),
    Gain is Agreement + Reward + Missing + Extra.

%   The parts paired at a level, each with the attributes its partner describes, for the
%   copies of their members (counted_in_part/2).
note_paired_parts(Pairs) :-
    (   part_pair(Pairs)
    ->  note_paired_parts_(Pairs)
    ;   true
    ).

part_pair([c(M, I, _, _, _)|Ps]) :-
    (   arg(3, M, multiple), arg(3, I, multiple) -> true ; part_pair(Ps) ).

note_paired_parts_(Pairs) :-
    findall((MId-IKeys)-(IId-MKeys),
            ( member(c(M, I, _, _, _), Pairs), arg(3, M, multiple), arg(3, I, multiple),
              arg(2, M, MId), arg(2, I, IId),
              arg(12, M, mg(MKids, _, _, _, _)), arg(11, I, ig(IKids, _, _, _)),
              kid_keys(MKids, MKeys), kid_keys(IKids, IKeys) ), New),
    (   New == []
    ->  true
    ;   b_getval(tq_paired_parts, p(MP0, IP0)),
        pairs_keys_values(New, MNew, INew),
        append(MNew, MP0, MP),
        append(INew, IP0, IP),
        b_setval(tq_paired_parts, p(MP, IP))
    ).

%   Copies that meet the other description where they stand, although their part is paired
%   with one silent on the member's attribute: the copy pairs with a value there (a deposit's
%   limestone unit paired with a model's unit that names no rock type, the copy at the top
%   paired with the model's host rock), it is a model value left out of an attribute the
%   description lists there, or a deposit's value that contradicts the model's values there.
%   The value is counted at the copy, and its member in the part, a sibling of the copy, is
%   not charged again as missing or extra (met_by_copy/2). Every such copy of the level is
%   gathered, whichever the test found first.
note_met_copies(Pairs, Ms, Is, UM, UI, Cands, ByKey, One, Described) :-
    b_getval(tq_paired_parts, Paired),
    (   Paired == p([], [])
    ->  true     % a copy stands for a member of a paired part only
    ;   query_level(Ms, level(Copies, _, _)),
        \+ \+ (   member(c(M, I, _, Kind, _), Pairs), Kind \== neutral,
                ( copy_scored(M, 13, model) ; copy_scored(I, 12, instance) )
            ;   Described \== [],
                member(M, Copies), listed_copy(M, UM, Described)
            ;   ByKey \== [],
                member(I, Is), contradicting_copy(I, UI, Cands, ByKey, One)
            )
    ->  findall(Id, ( member(c(M, I, _, Kind, _), Pairs), Kind \== neutral,
                      arg(13, M, plain(_, _, nd([_|_], _))), arg(10, M, false),
                      \+ ( counted_in_part(M, 13, model), counted_in_part(I, 12, instance) ),
                      met_member(M, 13, model, Ms, Id)
                    ; member(M, Copies), listed_copy(M, UM, Described),
                      met_member(M, 13, model, Ms, Id) ), MIds),
        findall(Id, ( member(c(M, I, _, Kind, _), Pairs), Kind \== neutral,
                      arg(12, I, plain(_, [_|_])), arg(10, M, false),
                      \+ ( counted_in_part(M, 13, model), counted_in_part(I, 12, instance) ),
                      met_member(I, 12, instance, Is, Id)
                    ; ByKey \== [],
                      member(I, Is), contradicting_copy(I, UI, Cands, ByKey, One),
                      met_member(I, 12, instance, Is, Id) ), IIds),
        (   MIds == [], IIds == []
        ->  true
        ;   b_getval(tq_met_copies, p(MM0, IM0)),
            append(MIds, MM0, MM),
            append(IIds, IM0, IM),
            b_setval(tq_met_copies, p(MM, IM))
        )
    ;   true
    ).

%   An instance copy left without partner, of an attribute the model describes at its level:
%   it contradicts the model there (unrelated_values/14).
contradicting_copy(I, UI, Cands, ByKey, one(Satisfied, _, _)) :-
    arg(12, I, plain(_, [_|_])),
    arg(8, I, pos),
    arg(1, I, Slot),
    arg(Slot, UI, U),
    var(U),
    arg(4, I, K),
    memberchk(K-_, ByKey),
    \+ ord_memberchk(K, Satisfied),
    \+ ( member(_-c(_, I1, _, _, _), Cands), I1 == I ).

%   A model copy left without partner, of an attribute the description lists at its level.
listed_copy(M, UM, Described) :-
    arg(13, M, plain(_, _, nd([_|_], _))),
    arg(1, M, Slot),
    arg(Slot, UM, U),
    var(U),
    arg(4, M, K),
    ord_memberchk(K, Described).

copy_scored(N, InfoArg, Role) :-
    arg(InfoArg, N, Info),
    copy_src(Info, Src),
    Src \== [],
    \+ counted_in_part(Info, Role).

counted_in_part(N, InfoArg, Role) :-
    arg(InfoArg, N, Info),
    counted_in_part(Info, Role).

%   The member of a paired sibling part that the copy N stands for, read from the part's own
%   nodes.
met_member(N, InfoArg, Role, Siblings, Id) :-
    arg(InfoArg, N, Info),
    copy_src(Info, Sources),
    b_getval(tq_paired_parts, p(MP, IP)),
    (   Role == model -> Paired = MP ; Paired = IP ),
    member(S-MK, Sources),
    memberchk(S-_, Paired),
    % whether the copy's part is paired at all is the quicker test
    copy_scored(N, InfoArg, Role),
    arg(5, N, V),
    once(( member(P, Siblings), arg(2, P, S0), S0 == S )),
    (   Role == model -> arg(12, P, mg(Kids, _, _, _, _)) ; arg(11, P, ig(Kids, _, _, _)) ),
    member(Kid, Kids),
    arg(4, Kid, K), K == MK,
    arg(5, Kid, KV0),
    (   arg(3, Kid, number), KV0 = num(KV, _) -> true ; KV = KV0 ),
    KV == V,
    arg(2, Kid, Id).

%!  copy_counted_elsewhere(+I) is semidet.
%   I is a deposit's copy of a member of a part that pairs with none of the model's, and the
%   value counts at another of its copies. The part is extra as a whole, so its member counts
%   at its copies, and once however many the rules make (a unit's age at the top and in each ore
%   body the unit hosts): where it meets the model, the model describing the attribute there,
%   rather than where it meets nothing; in an ore body, described most specifically, rather than
%   at the top.
copy_counted_elsewhere(I) :-
    arg(12, I, plain(_, Src)),
    Src = [_|_],
    % the description's own copies first: most of its values have only the one
    arg(5, I, V),
    b_getval(tq_sources, src(_, ISrc)),
    member_copies(ISrc, V, Src, Copies),
    Copies = [_, _|_],
    \+ b_getval(tq_agreement, true),
    b_getval(tq_paired_parts, p(_, IP)),
    \+ ( member(S-_, Src), memberchk(S-_, IP) ),
    arg(2, I, Id),
    b_getval(tq_top, top(IRoot, MTopKeys, _, _)),
    first_place(Copies, IRoot, MTopKeys, IP, 0, Places, none, _-Counted),
    Places >= 2,
    Counted \== Id.

%!  member_copies(+Src, +V, +Members, -Copies) is det.
%   The nodes of member_copy/6, Id-P-K in the order of the facts: looked up in a list's copies,
%   remembered for an asserted description.
member_copies(lv(Facts, Cell), V, Members, Copies) :-
    list_copies(lv(Facts, Cell), copies(_, ByValue)), !,
    (   get_assoc(V, ByValue, VCs)
    ->  members_copies(VCs, Members, Copies)
    ;   Copies = []
    ).
member_copies(Src, V, Members, Copies) :-
    desc_memo(Src, copies(V, Members), Copies,
              findall(Id-P-K, member_copy(Src, V, Members, Id, P, K), Copies)).

members_copies([], _, []).
members_copies([Id-P-K-CopySrc|VCs], Members, Copies) :-
    (   member(Member, Members), memberchk(Member, CopySrc)
    ->  Copies = [Id-P-K|Copies1]
    ;   Copies = Copies1
    ),
    members_copies(VCs, Members, Copies1).

%!  member_copy(+Src, +V, +Members, -Id, -P, -K) is nondet.
%   A node Id (under P, attribute key K) of the description read from Src holding V as a copy of
%   one of the part members Members.
member_copy(Src, V, Members, Id, P, K) :-
    raw_fact(Src, Id, P, string, A, V, _, _), Id \== P,
    att_key(A, K),
    copy_sources(Src, P, K, V, CopySrc),
    once(( member(Member, Members), memberchk(Member, CopySrc) )).

%!  model_copy_counted_elsewhere(+M) is semidet.
%   The same for the model: M, left without partner, is a copy of a member of a part of the model
%   that pairs with none of the description's, and the member counts at another of its copies:
%   one paired with a value of the description, or else the one where the description lists the
%   attribute, in a part rather than at the top (a unit's age missed once, not at the top and in
%   the ore body the unit hosts besides).
model_copy_counted_elsewhere(M) :-
    arg(13, M, plain(_, _, nd(Src, _))),
    Src = [_|_],
    % the query's own copies first: most of its values have only the one
    arg(5, M, V),
    b_getval(tq_sources, src(MSrc, _)),
    member_copies(MSrc, V, Src, Copies),
    Copies = [_, _|_],
    \+ b_getval(tq_agreement, true),
    b_getval(tq_paired_parts, p(MP, _)),
    \+ ( member(S-_, Src), memberchk(S-_, MP) ),
    arg(2, M, Id),
    b_getval(tq_top, top(_, _, MRoot, ITopKeys)),
    b_getval(tq_paired_copies, Paired),
    (   member(Id2-_-_, Copies), Id2 \== Id, memberchk(Id2, Paired)
    ->  true
    ;   first_place(Copies, MRoot, ITopKeys, MP, 0, _, none, _-Counted),
        Counted \== Id
    ).

%   The model's copies paired with a value of the description, level by level as the pairs are
%   chosen (model_copy_counted_elsewhere/1).
note_paired_copies(Pairs) :-
    (   b_getval(tq_agreement, true)
    ->  true
    ;   findall(Id, ( member(c(M, _, _, match, _), Pairs), arg(13, M, plain(_, _, nd([_|_], _))),
                      arg(2, M, Id) ), Ids),
        (   Ids == []
        ->  true
        ;   b_getval(tq_paired_copies, Ids0),
            append(Ids, Ids0, Ids1),
            b_setval(tq_paired_copies, Ids1)
        )
    ).

%   The first of the copies' places in the standard order of Rank-Id, and how many copies have a
%   place, in one pass (Best none when none has).
first_place([], _, _, _, N, N, Best, Best).
first_place([Id-P-K|Copies], Root, TopKeys, Paired, N0, N, Best0, Best) :-
    (   copy_place(P, K, Root, TopKeys, Paired, Rank)
    ->  N1 is N0 + 1,
        (   Best0 == none -> Best1 = Rank-Id
        ;   compare(<, Rank-Id, Best0) -> Best1 = Rank-Id
        ;   Best1 = Best0
        )
    ;   N1 = N0, Best1 = Best0
    ),
    first_place(Copies, Root, TopKeys, Paired, N1, N, Best1, Best).

%   Where a copy stands: at the top or in a paired part (a copy in a part without partner is
%   not counted on its own); first where the other description describes its attribute, a part
%   before the top.
copy_place(P, K, IRoot, MTopKeys, IP, r(Meets, Depth)) :-
    (   P == IRoot
    ->  Keys = MTopKeys, Depth = 1
    ;   memberchk(P-Keys, IP), Depth = 0
    ),
    (   ord_memberchk(K, Keys) -> Meets = 0 ; Meets = 1 ).

%!  met_by_copy(+Id, +Role) is semidet.
met_by_copy(Id, Role) :-
    b_getval(tq_met_copies, p(MM, IM)),
    (   Role == model -> Met = MM ; Met = IM ),
    Met \== [],
    memberchk(Id, Met).

% choose: greedy assignment in rank order, each node paired at most once. The good
% pairs that could not be taken because one of their nodes was taken already are
% kept, the first (best) one of each node, for the already-matched comments.
choose([], _, _, _, _, []).
choose([_-P|Rest], UM, UI, PM, PI, Pairs) :-
    P = c(M, I, _, Kind, _),
    arg(1, M, MS),
    arg(1, I, IS),
    arg(MS, UM, UMS),
    arg(IS, UI, UIS),
    (   var(UMS), var(UIS)
    ->  UMS = used, UIS = used,
        Pairs = [P|Pairs1],
        choose(Rest, UM, UI, PM, PI, Pairs1)
    ;   Kind == match
    ->  arg(MS, PM, PMS), ( var(PMS) -> PMS = P ; true ),
        arg(IS, PI, PIS), ( var(PIS) -> PIS = P ; true ),
        choose(Rest, UM, UI, PM, PI, Pairs)
    ;   choose(Rest, UM, UI, PM, PI, Pairs)
    ).

%!  pair_type(+M, +I, +AttRelation, +Ignored, +Ctx, -Type, -Kind, -Rank)
%   Nodes: n(Id, Type, Key, Value, Freq). Kind: match (the pair agrees), conflict (a
%   mismatch), or neutral (paired, not scored). Lower ranks are chosen first.
pair_type(n(_, MT, MK, MV, MF), n(_, IT, _, IV, IF), AR, Ignored, Ctx, Type, Kind, Rank) :-
    (   Ignored == true
    ->  AR == same,
        Type = notScored, Kind = neutral, Rank = 50
    ;   ( wildcard(MV) ; wildcard(IV) )
    ->  AR == same,
        Type = exact, Kind = neutral,
        ( ( MV == '!others' ; IV == '!others' ) -> Rank = 90 ; Rank = 40 )
    ;   MT == referring
    ->  IT == referring,
        AR == same,
        referring_type(MV, IV, Type, Rank),
        Kind = neutral
    ;   MT == number
    ->  IT == number,
        numeric_relation(MV, IV, Ctx, NR),
        numeric_type(NR, MF, IF, Type, Kind),
        att_rank(AR, AR0),
        nr_rank(NR, NR0),
        Rank is AR0 + NR0
    ;   MT == multiple
    ->  fail
    ;   ( IT == number ; IT == referring ; IT == multiple )
    ->  fail
    ;   value_relation(MK, MV, IV, VR),
        VR \== none,
        \+ ( AR \== same, VR == sup ),
        value_type(VR, AR, MF, IF, Type, Kind),
        att_rank(AR, AR0),
        vr_rank(VR, VR0),
        Rank is AR0 + VR0
    ).

wildcard('!anyvalue').
wildcard('!others').

% The ancestors of a value along the first parent of each, nearest first.
ancestor_chain(D, V, N, [P|Ps]) :-
    N < 64,
    tq_vparent(V, D, P), !,
    N1 is N + 1,
    ancestor_chain(D, P, N1, Ps).
ancestor_chain(_, _, _, []).

att_rank(same, 0).
att_rank(ca, 10).
att_rank(ma, 12).

vr_rank(eq, 0).
vr_rank(sub, 2).
vr_rank(sup, 4).

nr_rank(exact, 0).
nr_rank(uncertain, 5).
nr_rank(mismatch, 8).

conflict(MF, IF) :-
    freq_class(MF, MC),
    freq_class(IF, IC),
    conflict_class(MC, IC), !.

value_type(VR, AR, MF, IF, Type, Kind) :-
    (   conflict(MF, IF)
    ->  Kind = conflict,
        conflict_type(VR, AR, MF, Type)
    ;   Kind = match,
        agree_type(VR, AR, Type)
    ).

agree_type(eq, same, exact).
agree_type(sub, same, exactAKO).
agree_type(sup, same, maybeAKO).
agree_type(eq, ca, 'AKOAttexact').
agree_type(sub, ca, 'AKOAttexactAKO').
agree_type(eq, ma, partialMOAAKOAttexact).
agree_type(sub, ma, partialMOAAKOAttexactAKO).

conflict_type(VR, _, 'must have', T) :- !, must_type(VR, mustHave, T).
conflict_type(VR, _, 'must exclude', T) :- !, must_type(VR, mustExclude, T).
conflict_type(eq, same, _, freq) :- !.
conflict_type(_, same, _, freqAKO) :- !.
conflict_type(_, _, _, 'AKOAttfreq').

must_type(eq, Base, Base).
must_type(sub, mustHave, mustHaveAKO).
must_type(sub, mustExclude, mustExcludeAKO).
must_type(sup, mustHave, maybeAKOMustHave).
must_type(sup, mustExclude, maybeAKOMustExclude).

%   Referring nodes compare the nodes they point at.
referring_type(MV, IV, Type, Rank) :-
    b_getval(tq_sources, src(MSrc, ISrc)),
    raw_fact(MSrc, MV, _, _, MA, MTV, _, _), !,
    raw_fact(ISrc, IV, _, _, IA, ITV, _, _), !,
    att_key(MA, MK),
    att_key(IA, IK),
    (   MK == IK -> Type = referringexact, Rank = 60
    ;   atom(MTV), MTV == ITV -> Type = referringexact, Rank = 60
    ;   attribute_relation(MK, IK, ca) -> Type = referringexactAKO, Rank = 62
    ;   attribute_relation(MK, IK, ma) -> Type = referringmaybeAKO, Rank = 64
    ;   value_relation(MK, MTV, ITV, sub) -> Type = referringexactAKO, Rank = 62
    ;   value_relation(MK, MTV, ITV, sup) -> Type = referringmaybeAKO, Rank = 64
    ).

%!  numeric_relation(+num(MV, MM), +num(IV, IM), +Ctx, -Relation)
%   exact: the instance's value lies within the model's; uncertain: the two overlap or
%   lie close; mismatch otherwise.
numeric_relation(num(MV, MM), num(IV, IM), ctx(_, _, Tol), R) :-
    number(MV), number(IV), !,
    (   num_exact(MM, MV, IM, IV) -> R = exact
    ;   num_overlap(MM, MV, IM, IV, Tol) -> R = uncertain
    ;   R = mismatch
    ).
numeric_relation(_, _, _, mismatch).

num_exact(equal, MV, equal, IV) :- abs(MV - IV) =< 1.0e-9 * max(1, abs(MV)).
num_exact(less, MV, equal, IV) :- IV < MV.
num_exact(less, MV, less, IV) :- IV =< MV.
num_exact(greater, MV, equal, IV) :- IV > MV.
num_exact(greater, MV, greater, IV) :- IV >= MV.

num_overlap(equal, MV, equal, IV, Tol) :- abs(MV - IV) =< Tol * max(abs(MV), abs(IV)).
num_overlap(less, MV, greater, IV, _) :- IV < MV.
num_overlap(greater, MV, less, IV, _) :- IV > MV.
num_overlap(less, MV, equal, IV, Tol) :- IV =< MV * (1 + Tol).
num_overlap(greater, MV, equal, IV, Tol) :- IV >= MV * (1 - Tol).
num_overlap(equal, MV, less, IV, _) :- MV < IV.
num_overlap(equal, MV, greater, IV, _) :- MV > IV.
num_overlap(less, _, less, _, _).
num_overlap(greater, _, greater, _, _).

numeric_type(NR, MF, IF, Type, Kind) :-
    (   conflict(MF, IF)
    ->  NR \== mismatch,
        Kind = conflict, conflict_type(eq, same, MF, Type)
    ;   NR == exact -> Type = exactNumeric, Kind = match
    ;   NR == uncertain -> Type = uncertainNumeric, Kind = match
    ;   Type = misMatchNumeric, Kind = conflict
    ).

/* ---------------------------------------------------------------------------------
   Scoring
   --------------------------------------------------------------------------------- */

score_pairs([], _, _, S, S, C, C).
score_pairs([P|Ps], Depth, Env, S0, S, C0, C) :-
    score_pair(P, Depth, Env, S0, S1, C0, C1),
    score_pairs(Ps, Depth, Env, S1, S, C1, C).

score_pair(c(M, I, Type, Kind, Steps), Depth, Env, S0, S, [Term|C1], C) :-
    M = m(_, MId, _, MK, MV, _, MFI, MC, MW, Dup, _, MKids, MInfo),
    I = i(_, IId, _, _, _, _, _, IC, IW, _, IKids, IInfo),
    (   conflict_term(Type)
    ->  Term = mismatched_pair(IId, IW, MId, MW, Type)
    ;   Term = matched_pair(IId, IW, MId, MW, Type)
    ),
    (   Kind == neutral
    ->  S1 = S0
    ;   Dup == true
    ->  S1 = S0
    ;   MInfo = plain(_, _, nd([_|_], _)),
        counted_in_part(MInfo, model),
        counted_in_part(IInfo, instance)
    ->  S1 = S0
    ;   IInfo = plain(_, [_|_]),
        copy_counted_elsewhere(I)
    ->  S1 = S0
    ;   pair_score(Type, Kind, Steps, MFI, MC, IC, Env, Pen, Rew),
        weighted_add(MK, S0, Pen, Rew, S1)
    ),
    report(Depth, MK, MV, Type, Env),
    (   ( Kind == neutral ; Dup == true )
    ->  S = S1, C1 = C
    ;   MKids = mg([], _, _, _, _), IKids = ig([], _, _, _)
    ->  S = S1, C1 = C
    ;   part_line(Depth, MK, MV, MKids, Env),
        Depth1 is Depth + 1,
        match_level(MKids, IKids, Depth1, Env, S1, S, C1, C)
    ).

conflict_term(freq).
conflict_term(freqAKO).
conflict_term('AKOAttfreq').
conflict_term(misMatchNumeric).
conflict_term(mustHave).
conflict_term(mustHaveAKO).
conflict_term(maybeAKOMustHave).
conflict_term(mustExclude).
conflict_term(mustExcludeAKO).
conflict_term(maybeAKOMustExclude).

%!  pair_score(+Type, +Kind, +Steps, +ModelFreqIndex, +ModelClass, +InsClass, +Env, -Pen, -Rew)
%   Steps: how many times the reward is reduced by the reduced-reward percentage; none
%   for two parts paired although their members disagree on balance.
%   A value the model expects that the description says it does not have is the strongest
%   statement a describer makes: it costs what silence read as absence costs, whatever the run
%   says of silence.
pair_score(_, match, none, _, _, _, _, 0, 0) :- !.
pair_score(_, match, Steps, MFI, MC, IC, env(ctx(S, Reduced, _), Sc, _, _), 0, Rew) :-
    (   MC == pos, IC == neutral
    ->  reward_idx(3, S, Sc, R0)
    ;   reward_idx(MFI, S, Sc, R0)
    ),
    (   Steps =:= 0 -> Rew = R0 ; Rew is R0 * Reduced ** Steps ).
pair_score(Type, conflict, _, MFI, MC, IC, env(_, Sc, _, _), Pen, 0) :-
    (   must_have_type(Type) -> arg(7, Sc, Pen)
    ;   must_exclude_type(Type) -> arg(8, Sc, Pen)
    ;   MC == pos -> missing_idx(MFI, never, Sc, Pen)
    ;   MC == neg, IC == pos -> sc_value(5, MFI, Sc, Pen)
    ;   sc_value(3, 3, Sc, Pen)
    ).

must_have_type(mustHave).
must_have_type(mustHaveAKO).
must_have_type(maybeAKOMustHave).

must_exclude_type(mustExclude).
must_exclude_type(mustExcludeAKO).
must_exclude_type(maybeAKOMustExclude).

reduced_type(maybeAKO).
reduced_type(uncertainNumeric).
reduced_type(partialMOAAKOAttexact).
reduced_type(partialMOAAKOAttexactAKO).

add(s(P0, R0), P, R, s(P1, R1)) :-
    (   P == 0 -> P1 = P0 ; P1 is P0 + P ),
    (   R == 0 -> R1 = R0 ; R1 is R0 + R ).

%   A line for each node at the top.
report(1, K, V, Type, env(_, _, _, true)) :- !,
    shown_value(V, SV),
    atomic_list_concat([K, ' ', SV, ': ', Type], Line),
    ignore(vb_msgRlist(Line)).
report(_, _, _, _, _).

%   Before the nodes below a node at the top are compared.
part_line(1, K, V, mg(Ms, _, _, _, _), env(_, _, _, true)) :-
    Ms \== [], !,
    length(Ms, N),
    shown_value(V, SV),
    tq_msg('Comparing below ~w ~w: ~w model nodes.', [K, SV, N]).
part_line(_, _, _, _, _).

shown_value(num(V, M), T) :- !, format(atom(T), '~w ~w', [M, V]).
shown_value(V, V).

%   Frequency words go into comment lines as they are; a "," would split a field, so
%   it is written ";;;" there. A line break would split the line: "\" and every control
%   character are written as an escape (\\, \n, \r, \t, \xHH) that the matcher reads back.
word(F, W) :-
    (   atom(F)
    ->  atom_codes(F, Cs),
        phrase(word_codes(Cs), Ws),
        atom_codes(W, Ws)
    ;   W = F
    ).

word_codes([]) --> [].
word_codes([C|Cs]) --> word_code(C), word_codes(Cs).

word_code(0',) --> !, ";;;".
word_code(0'\\) --> !, "\\\\".
word_code(0'\n) --> !, "\\n".
word_code(0'\r) --> !, "\\r".
word_code(0'\t) --> !, "\\t".
word_code(C) -->
    { C < 0x20 ; C >= 0x7F, C =< 0x9F }, !,
    { format(codes(Hex), "\\x~|~`0t~16r~2+", [C]) },
    Hex.
word_code(C) --> [C].

%   Whether a node's attribute is special: ignored, referring or reified.
special_node(K, Special, env(_, _, RefKeys, _)) :-
    (   Special == true
    ->  true
    ;   RefKeys \== [],
        memberchk(K, RefKeys)
    ).

%   Model nodes without partner: unmatched. The top one is scored by its frequency and
%   by whether silence implies absence; nodes below it only carry the comment. Where the
%   instance lists values of the attribute itself, a value it leaves out is one it does
%   not have: its silence there implies absence whatever the run says. A description that
%   describes parts of its own lists its anatomy: a part the model expects that pairs with none
%   of them is one it does not have, and so is what the part holds.
unmatched_model(Ms, UM, PM, Described, One, Depth, Env, S0, S, C0, C) :-
    b_getval(tq_agreement, Agreement),
    level_costs(Ms, Env, Costs),
    level_waivers(One, Waivers),
    unmatched_model(Ms, Costs, UM, PM, Described, none-false, One, Waivers, Depth, Env, Agreement,
                    S0, S, C0, C).

%   What may let a model node of the level off, asked once for the level rather than at each
%   node: w(PartsPaired, CopiesMet, Waived), each true or false.
level_waivers(one(_, Waived, _), w(PartsPaired, CopiesMet, AnyWaived)) :-
    b_getval(tq_paired_parts, p(MP, _)),
    ( MP == [] -> PartsPaired = false ; PartsPaired = true ),
    b_getval(tq_met_copies, p(MM, _)),
    ( MM == [] -> CopiesMet = false ; CopiesMet = true ),
    ( Waived == [] -> AnyWaived = false ; AnyWaived = true ).

%   Agreement true: two parts compared for their pairing. An attribute the other part does not
%   list costs nothing there, and no one reads the comments.
%   Last: the key of the node before and whether the description lists it, as the nodes of a key
%   mostly follow each other.
unmatched_model([], _, _, _, _, _, _, _, _, _, _, S, S, C, C).
unmatched_model([M|Ms], Costs0, UM, PM, Described, Last0, One, Waivers, Depth, Env, Agreement,
                S0, S, C0, C) :-
    M = m(Slot, MId, _, MK, MV, _, _, _, _, _, _, Kids, Info),
    (   Costs0 = [Cost|Costs] -> true ; Cost = live, Costs = Costs0 ),
    arg(Slot, UM, Used),
    (   nonvar(Used)
    ->  S1 = S0, C0 = C1, Last = Last0
    ;   (   Last0 = MK0-Listed0, MK0 == MK
        ->  Listed = Listed0
        ;   % keys are ground: memberchk/2 finds what ord_memberchk/2 finds, without its walk
            memberchk(MK, Described)
        ->  Listed = true
        ;   Listed = false
        ),
        Last = MK-Listed,
        (   Listed == false, Agreement == true
        ->  S1 = S0
        ;   (   Listed == true
            ->  listed_env(Env, Env1)
            ;   arg(3, M, multiple), memberchk('$parts', Described)
            ->  listed_env(Env, Env1)
            ;   Env1 = Env
            ),
            (   Info = plain(_, _, nd([_|_], _)) -> Copy = true ; Copy = false ),
            Waivers = w(PartsPaired, CopiesMet, AnyWaived),
            (   Copy == true, PartsPaired == true,
                counted_in_part(Info, model)
            ->  S1 = S0
            ;   Copy == true, PartsPaired == true,
                Listed == false,
                left_in_part(Info, model)
            ->  S1 = S0
            ;   CopiesMet == true,
                met_by_copy(MId, model)
            ->  S1 = S0
            ;   AnyWaived == true,
                waived(One, MId)
            ->  S1 = S0
            ;   Copy == true, Agreement \== true,
                copies_elsewhere(Cost, M),
                model_copy_counted_elsewhere(M)
            ->  S1 = S0
            ;   arg(Slot, PM, Passed0),
                nonvar(Passed0),
                met_through_pair(Passed0)
            ->  S1 = S0
            ;   unmatched_cost(Cost, M, Env1, S0, S1)
            )
        ),
        (   Agreement == true
        ->  C0 = C1
        ;   C0 = [unmatched(MId)|Ca],
            arg(Slot, PM, Passed),
            ( var(Passed) -> Ca = Cb ; passed_model(Passed, Ca, Cb) ),
            report_unmatched(Depth, Cost, MK, MV, Env),
            ( Kids = mg([], _, _, _, _) -> Cb = C1 ; subtree_unmatched(Kids, Cb, C1) )
        )
    ),
    unmatched_model(Ms, Costs, UM, PM, Described, Last, One, Waivers, Depth, Env, Agreement, S1, S,
                    C1, C).

%   What each model node of a level costs left without partner, under either silence, in the
%   order of the nodes: the query's levels are the same at every match of a run, so this is
%   worked out once for each of its score settings (pairing_scores/2 gives a second). live: at
%   the node, as for a part, whose members cost what the description's referring attributes
%   let them cost.
level_costs([], _, []) :- !.
level_costs(Ms, env(_, Sc, _, _), Costs) :-
    b_getval(tq_sources, src(MSrc, _)),
    (   atom(MSrc)
    ->  Ms = [M|_],
        arg(2, M, FirstId),
        score('KeyAttributePercent', any, KP),
        desc_memo(MSrc, level_costs(FirstId, Sc, KP), Costs, node_costs(Ms, MSrc, Sc, Costs))
    ;   Costs = live
    ).

%   c(Key, Value, Freq, Possible, Never, Copies, Line): Copies, for a copy, its sources and whether
%   the query holds the value at other copies too (model_copy_counted_elsewhere/1 needs two); Line,
%   the node's line at the top when it is left without partner (report/5).
node_costs([], _, _, []).
node_costs([M|Ms], MSrc, Sc, [Cost|Costs]) :-
    M = m(_, _, T, K, V, F, FI, Class, _, _, _, _, Info),
    (   Info = plain(_, _, nd(Src, _)), Src = [_|_]
    ->  findall(Id, member_copy(MSrc, V, Src, Id, _, _), Ids),
        ( Ids = [_, _|_] -> Copies = Src-true ; Copies = Src-false )
    ;   Copies = none
    ),
    (   T == multiple
    ->  part_cost(M, Sc, Cost)
    ;   shown_value(V, SV),
        atomic_list_concat([K, ' ', SV, ': ', unmatched], Line),
        (   wildcard(V)
        ->  Cost = c(K, V, F, none, none, Copies, Line)
        ;   silence_cost(K, F, FI, Class, possible, Sc, P),
            silence_cost(K, F, FI, Class, never, Sc, N),
            Cost = c(K, V, F, P, N, Copies, Line)
        )
    ),
    node_costs(Ms, MSrc, Sc, Costs).

%   part(Id, Key, Value, Freq, Possible, Never, Keys): a part and what it holds missing, under
%   either silence, PenOwn-RewOwn-PenContent or none-PenContent, where none of the description's
%   referring attributes is among Keys, the attributes of its members at every level that are not
%   special by the ontology already.
part_cost(M, Sc, part(Id, K, V, F, P, N, Keys)) :-
    M = m(_, Id, _, K, V, F, FI, Class, _, _, _, _, _),
    part_silence_cost(M, K, V, F, FI, Class, possible, Sc, P),
    part_silence_cost(M, K, V, F, FI, Class, never, Sc, N),
    findall(MK, ( part_member(M, Mm), arg(11, Mm, Special), Special \== true, arg(4, Mm, MK) ),
            Keys0),
    sort(Keys0, Keys).

part_silence_cost(M, K, V, F, FI, Class, Silence, Sc, Own-Content) :-
    (   wildcard(V) -> Own = none ; silence_cost(K, F, FI, Class, Silence, Sc, Own) ),
    missing_content(M, env(ctx(Silence, none, none), Sc, [], false), s(0, 0), s(Content, _)).

part_member(M, Mm) :-
    arg(12, M, mg(Ms, _, _, _, _)),
    member(Mm0, Ms),
    (   Mm = Mm0 ; part_member(Mm0, Mm) ).

%   report/5 of a model node left without partner, with the line its level's entry keeps.
report_unmatched(1, Cost, K, V, env(_, _, _, true)) :- !,
    (   Cost = c(K0, V0, _, _, _, _, Line), K0 == K, V0 == V
    ->  ignore(vb_msgRlist(Line))
    ;   report(1, K, V, unmatched, env(_, _, _, true))
    ).
report_unmatched(_, _, _, _, _).

%   Whether a model copy may count at another of its copies: not when the level's entry for it
%   says the query holds the value at no other copy.
copies_elsewhere(Cost, M) :-
    (   Cost = c(K, V, _, _, _, Src-Many, _),
        arg(4, M, K0), K0 == K,
        arg(5, M, V0), V0 == V,
        arg(13, M, plain(_, _, nd(Src0, _))), Src0 == Src
    ->  Many == true
    ;   true
    ).

%   Pen-Rew as unmatched_score/9 adds them, or none.
silence_cost(K, F, FI, Class, Silence, Sc, Cost) :-
    (   unmatched_score_(Class, Silence, F, FI, Sc, Pen, Rew)
    ->  key_weight(K, W),
        (   W == 1 -> Cost = Pen-Rew ; P is Pen * W, R is Rew * W, Cost = P-R )
    ;   Cost = none
    ).

%   A model node left without partner, and for a part what it holds (missing_content/4). The
%   level's cost stands for a node that is no part when it was worked out from the same attribute,
%   value and frequency.
unmatched_cost(c(K, V, F, P, N, _, _), M, Env, S0, S) :-
    \+ arg(3, M, multiple),
    arg(4, M, K0), K0 == K,
    arg(5, M, V0), V0 == V,
    arg(6, M, F0), F0 == F,
    Env = env(ctx(Silence, _, _), _, _, _),
    (   Silence == never -> Cost = N ; Silence == possible -> Cost = P ),
    !,
    arg(11, M, Special),
    (   special_node(K, Special, Env) -> S = S0
    ;   Cost = Pen-Rew -> add(S0, Pen, Rew, S)
    ;   S = S0
    ).
unmatched_cost(part(Id, K, V, F, P, N, Keys), M, Env, S0, S) :-
    arg(2, M, Id0), Id0 == Id,
    arg(3, M, multiple),
    arg(4, M, K0), K0 == K,
    arg(5, M, V0), V0 == V,
    arg(6, M, F0), F0 == F,
    Env = env(ctx(Silence, _, _), _, RefKeys, _),
    (   Silence == never -> Cost = N ; Silence == possible -> Cost = P ),
    (   Keys == [] -> true ; none_listed(RefKeys, Keys) ),
    !,
    Cost = Own-Content,
    arg(11, M, Special),
    (   special_node(K, Special, Env) -> S1 = S0
    ;   Own = Pen-Rew -> add(S0, Pen, Rew, S1)
    ;   S1 = S0
    ),
    add(S1, Content, 0, S).
unmatched_cost(_, M, Env, S0, S) :-
    M = m(_, _, _, MK, MV, MF, MFI, MC, _, _, Special, _, _),
    unmatched_score(MK, MV, MF, MFI, MC, Special, Env, S0, S1),
    missing_content(M, Env, S1, S).

none_listed([], _).
none_listed([K|Ks], Keys) :-
    \+ ord_memberchk(K, Keys),
    none_listed(Ks, Keys).

%!  met_through_pair(?Passed) is semidet.
%   A model value left without partner whose best candidate lost its instance node to another
%   pair, where that node has the model's value or a kind of it: the description has the value
%   (a deposit's pillow basalt is basalt, though it pairs with the model's pillow basalt), so it
%   is not missing.
met_through_pair(Passed) :-
    nonvar(Passed),
    Passed = c(_, _, Type, match, _),
    met_type(Type).

met_type(exact).
met_type(exactAKO).
met_type('AKOAttexact').
met_type('AKOAttexactAKO').

/* ---------------------------------------------------------------------------------
   Attributes that take one value

   An attribute whose Type in the ontology is "S" takes one value per node: a deposit has
   one tectonic setting, a rock unit one rock type. The model's values of it are
   alternatives. A description that has one of them meets the model, and the others are
   not missing; one that has none of them misses the model once, at the cost of the most
   expected one; a value of its own that is none of them contradicts the model as a value
   the model never has.
   one(SatisfiedKeys, WaivedModelIds)
   --------------------------------------------------------------------------------- */

%   Where the inheritance rules gather the attribute from several parts (the ore-body forms
%   of a deposit's ore bodies), the node has as many values as parts.
one_valued_here(Pred, P, K, One) :-
    (   att_flag(K, s),
        \+ ( raw_fact(Pred, P, _, _, PA, _, _, _), att_key(PA, PK), tq_inherit(PK, _, _, _, K) )
    ->  One = true
    ;   One = false
    ).

%   ByKey: the level's plain model nodes by key. The nodes of a key under one node are all
%   one-valued or none are.
one_valued(ByKey, Pairs, UM, one(Satisfied, Waived, Ks)) :-
    one_valued_groups(ByKey, Groups),
    (   Groups == []
    ->  Satisfied = [], Waived = [], Ks = []
    ;   pairs_keys(Groups, Ks),
        matched_keys(Pairs, Ks, Sat0),
        sort(Sat0, Satisfied),
        findall(Id, ( member(K-Ms, Groups), waived_node(K, Ms, UM, Satisfied, Id) ), W0),
        sort(W0, Waived)
    ).

%   The keys among Ks of the model nodes of pairs that agree, in one pass over the pairs.
matched_keys([], _, []).
matched_keys([c(M, _, _, Kind, _)|Ps], Ks, Sat) :-
    (   Kind == match, arg(4, M, K), memberchk(K, Ks) -> Sat = [K|Sat1] ; Sat = Sat1 ),
    matched_keys(Ps, Ks, Sat1).

one_valued_groups([], []).
one_valued_groups([G|Gs], Os) :-
    (   G = _-[M|_], arg(13, M, plain(_, _, nd(_, true))) -> Os = [G|Os1] ; Os = Os1 ),
    one_valued_groups(Gs, Os1).

%   The unpaired model nodes of a key that cost nothing: all of them when an alternative
%   is met, but a value the model says is always there (a unit always of sandstone, usually
%   also of conglomerate: a unit of conglomerate alone lacks the sandstone); all but the most
%   expected one when none is met.
waived_node(K, Ms, UM, Satisfied, Id) :-
    (   ord_memberchk(K, Satisfied)
    ->  member(M, Ms), free_plain(M, K, UM, _), \+ arg(7, M, 1)
    ;   free_model_node(Ms, K, UM, Rep),
        member(M, Ms), M \== Rep, free_plain(M, K, UM, Class), Class \== neg
    ),
    arg(2, M, Id).

%   The values of a part's attribute that takes one value are alternatives wherever the rules copy
%   them (an ultramafic unit's rock type, dunite, gabbro or harzburgite, copied to the host rocks of
%   the deposit and of the ore bodies the unit hosts). Where such copies stand without partner, they
%   miss the part's one value once, at the most expected of them, and not at all where another of
%   them is met there.
alternative_copies(Ms, Pairs, UM, One0, One) :-
    query_level(Ms, level(Copies, Plan, _)),
    (   Copies == []
    ->  Ids0 = []
    ;   Plan = plan(Cands, SourceCopies),
        (   \+ ( member(M, Cands), free_copy(M, UM, _) )
        ->  Ids0 = []
        ;   alternative_states(SourceCopies, Pairs, UM, States),
            met_alternatives(Cands, States, UM, Ids0)
        )
    ),
    (   Ids0 == []
    ->  One = One0
    ;   One0 = one(Sat, Waived0, Ks),
        sort(Ids0, Ids),
        ord_union(Waived0, Ids, Waived),
        One = one(Sat, Waived, Ks)
    ).

%   The copies among the model nodes of a level, in their order: only they can stand for a part's
%   value, so the others are not looked at again for each copy and each part.
level_copies([], []).
level_copies([M|Ms], Copies) :-
    (   arg(13, M, plain(_, _, nd([_|_], _))) -> Copies = [M|Copies1] ; Copies = Copies1 ),
    level_copies(Ms, Copies1).

%   M, a copy left without partner, stands for the one value of each part it comes from, and
%   another copy of that value stands for it there: one paired, or the most expected of those left.
alternative_copy_met(M, States, UM) :-
    free_copy(M, UM, Src),
    sources_met(Src, States, M).

sources_met([], _, _).
sources_met([Source|Src], States, M) :-
    memberchk(Source-State, States),
    other_alternative(State, M),
    sources_met(Src, States, M).

met_alternatives([], _, _, []).
met_alternatives([M|Ms], States, UM, Ids) :-
    (   alternative_copy_met(M, States, UM) -> arg(2, M, Id), Ids = [Id|Ids1] ; Ids = Ids1 ),
    met_alternatives(Ms, States, UM, Ids1).

free_copy(M, UM, Src) :-
    arg(13, M, plain(_, _, nd(Src, _))),
    Src = [_|_],
    arg(1, M, Slot),
    arg(Slot, UM, U),
    var(U),
    arg(8, M, Class),
    Class \== neg.

%!  query_level(+Ms, -Level) is det.
%   What a level of the model holds that a match reads again at every visit: level(Copies, Plan,
%   PartKeys), its copies (level_copies/2), their plan (make_level_plan/2, none without copies)
%   and the sorted attribute keys of its parts. The query's levels are the same at every match of
%   a run, so each is worked out once, kept under the id of its first node: that id tells the
%   level from all others unless a NodeID of the query stands under two parents (then shared is
%   kept, and the level is worked out at every visit).
query_level(Ms, Level) :-
    b_getval(tq_sources, src(MSrc, _)),
    (   atom(MSrc),
        Ms = [M|_]
    ->  arg(2, M, FirstId),
        desc_memo(MSrc, level(FirstId), Kept, kept_level(MSrc, Ms, Kept)),
        (   Kept == shared -> make_level(Ms, Level) ; Level = Kept )
    ;   make_level(Ms, Level)
    ).

kept_level(Src, Ms, Kept) :-
    (   ids_apart(Src) -> make_level(Ms, Kept) ; Kept = shared ).

make_level(Ms, level(Copies, Plan, PartKeys)) :-
    level_copies(Ms, Copies),
    (   Copies == [] -> Plan = none ; make_level_plan(Copies, Plan) ),
    findall(K, ( member(M, Ms), arg(3, M, multiple), arg(4, M, K) ), Ks),
    sort(Ks, PartKeys).

%   No NodeID of the description stands under two parents.
ids_apart(Src) :-
    findall(Id-P, raw_fact(Src, Id, P, _, _, _, _, _), IPs0),
    sort(IPs0, IPs),
    pairs_keys(IPs, Ids0),
    sort(Ids0, Ids),
    length(IPs, N),
    length(Ids, N).

%   What the copies of a level are from the query alone: plan(Cands, SourceCopies), the copies
%   whose parts' attributes all take one value (no other copy can be met), and for the value of
%   each of their parts the level's copies of it, in their order.
make_level_plan(Copies, plan(Cands, SourceCopies)) :-
    include(one_valued_sources, Copies, Cands),
    findall(Source, ( member(M, Cands), arg(13, M, plain(_, _, nd(Src, _))), member(Source, Src) ),
            Sources0),
    sort(Sources0, Sources),
    findall(Source-Cs, ( member(Source, Sources), copies_of(Copies, Source, Cs) ), SourceCopies).

copies_of([], _, []).
copies_of([M|Ms], Source, Cs) :-
    (   alternative_of(M, Source) -> Cs = [M|Cs1] ; Cs = Cs1 ),
    copies_of(Ms, Source, Cs1).

one_valued_sources(M) :-
    arg(13, M, plain(_, _, nd(Src, _))),
    forall(member(_-MK, Src), att_flag(MK, s)).

%   What stands for a part's one value at the level, the same for each copy of it: met (a copy
%   paired; never the free copy asking), rep(Rep) (the most expected copy left) or none.
alternative_states([], _, _, []).
alternative_states([Source-Cs|SCs], Pairs, UM, [Source-State|States]) :-
    (   member(c(M2, _, _, match, _), Pairs), alternative_of(M2, Source)
    ->  State = met
    ;   expected_alternative(Cs, Source, UM, none, none, Rep),
        Rep \== none
    ->  State = rep(Rep)
    ;   State = none
    ),
    alternative_states(SCs, Pairs, UM, States).

%   A paired copy stands for the others, but not for one the model holds "always".
other_alternative(met, M) :-
    \+ arg(7, M, 1).
other_alternative(rep(Rep), M) :-
    Rep \== M.

%   The first of the most expected copies of the value still without partner, not one the
%   model never has (none if there is none), found in one pass without copying the nodes.
expected_alternative([], _, _, _, Rep, Rep).
expected_alternative([M2|Ms], Source, UM, FI0, Rep0, Rep) :-
    (   alternative_of(M2, Source),
        arg(1, M2, Slot2), arg(Slot2, UM, U2), var(U2),
        arg(8, M2, Class2), Class2 \== neg, arg(7, M2, FI),
        (   FI0 == none -> true ; compare(<, FI, FI0) )
    ->  expected_alternative(Ms, Source, UM, FI, M2, Rep)
    ;   expected_alternative(Ms, Source, UM, FI0, Rep0, Rep)
    ).

alternative_of(M, Source) :-
    arg(13, M, plain(_, _, nd(Src, _))),
    memberchk(Source, Src).

waived(one(_, Waived, _), Id) :-
    Waived \== [],
    ord_memberchk(Id, Waived).

free_plain(M, K, UM, Class) :-
    arg(4, M, K0), K0 == K,
    arg(13, M, plain(_, _, _)),
    arg(1, M, Slot),
    arg(Slot, UM, U),
    var(U),
    arg(8, M, Class).

%   The attribute keys of an instance group's plain values.
described_keys(Is, Keys) :-
    plain_instance_keys(Is, Ks),
    sort(Ks, Keys).

%   A description that describes parts (its host-rock units, its ore bodies) lists its anatomy:
%   '$parts' stands for every part attribute then.
plain_instance_keys([], []).
plain_instance_keys([I|Is], Ks) :-
    (   arg(12, I, plain(_, _)) -> arg(4, I, K), Ks = [K|Ks1]
    ;   arg(3, I, multiple) -> arg(4, I, K), Ks = [K, '$parts'|Ks1]
    ;   Ks = Ks1 ),
    plain_instance_keys(Is, Ks1).

listed_env(env(ctx(_, R, T), Sc, Ref, L), env(ctx(never, R, T), Sc, Ref, L)).

unmatched_score(K, V, F, FI, Class, Special, Env, S0, S) :-
    (   special_node(K, Special, Env) -> S = S0
    ;   wildcard(V) -> S = S0
    ;   Env = env(ctx(Silence, _, _), Sc, _, _),
        unmatched_score_(Class, Silence, F, FI, Sc, Pen, Rew)
    ->  weighted_add(K, S0, Pen, Rew, S)
    ;   S = S0
    ).

unmatched_score_(neg, Silence, _, FI, Sc, 0, Rew) :- !,
    Silence == never,
    reward_idx(FI, never, Sc, Rew).
unmatched_score_(_, _, 'must have', _, Sc, Pen, 0) :- !,
    arg(7, Sc, Pen).
unmatched_score_(_, Silence, _, FI, Sc, Pen, 0) :-
    missing_idx(FI, Silence, Sc, Pen).

%   A part the model expects (always or usually) and the description lacks takes with it
%   what the model expects inside it: each expected member is missing as a value at the
%   top would be, an attribute of one value once at the most expected value's cost. The
%   members of a part the model only allows for cost nothing: the part is not expected.
%   A member the inheritance rules copy out of the part is scored where it was copied to.
missing_content(M, Env, S0, S) :-
    missing_content(M, Env, all, S0, S).

%   Keys: all, or the attribute keys whose members count.
missing_content(M, Env, Keys, S0, S) :-
    M = m(_, _, multiple, PK, _, _, _, pos, _, _, _, mg(Ms, _, _, _, _), _),
    Ms \== [], !,
    findall(K-P, ( member(Mm, Ms), arg(4, Mm, K), \+ tq_inherit(_, PK, _, K, _),
                   ( Keys == all -> true ; ord_memberchk(K, Keys) ),
                   member_missing_cost(Mm, Env, K, P) ), KPs0),
    keysort(KPs0, KPs),
    group_pairs_by_key(KPs, Groups),
    foldl(add_key_cost, Groups, 0, Pen),
    add(S0, Pen, 0, S).
missing_content(_, _, _, S, S).

member_missing_cost(Mm, Env, K, P) :-
    Mm = m(_, _, _, K, V, F, FI, pos, _, false, Special, _, _),
    unmatched_score(K, V, F, FI, pos, Special, Env, s(0, 0), s(P0, _)),
    missing_content(Mm, Env, s(P0, 0), s(P, _)),
    P > 0.

add_key_cost(K-Ps, T0, T) :-
    (   att_flag(K, s) -> max_list(Ps, P) ; sum_list(Ps, P) ),
    T is T0 + P.

%   missing_penalty/3 by frequency index.
missing_idx(FI, Silence, Sc, Pen) :-
    sc_value(4, FI, Sc, P0),
    (   Silence == never
    ->  sc_value(3, FI, Sc, P1),
        Pen is P0 + P1
    ;   Pen = P0
    ).

subtree_unmatched(mg(Ms, _, _, _, _), C0, C) :-
    subtree_unmatched_(Ms, C0, C).
subtree_unmatched_([], C, C).
subtree_unmatched_([M|Ms], [unmatched(Id)|C0], C) :-
    arg(2, M, Id),
    arg(12, M, Kids),
    subtree_unmatched(Kids, C0, C1),
    subtree_unmatched_(Ms, C1, C).

%   Instance nodes left without partner. What the model does not describe costs
%   extra_instance_value and is no mismatch; a part the model has no counterpart for is
%   extra as a whole. Where the model describes parts of the part's attribute here and none of
%   them pairs with it, the part is one the model does not have: it contradicts the model as a
%   value of a listed attribute does (inmodel of rarely). Numbers the model does not carry, and
%   values that a model value already matched by another node would have taken, cost nothing.
extra_instance([], _, _, _, _, _, S, S, C, C).
extra_instance([I|Is], UI, PI, Foreign, Ms, Env, S0, S, C0, C) :-
    I = i(Slot, IId, IT, IK, IV, _, IFI, IC, _, Special, Kids, Info),
    arg(Slot, UI, Used),
    arg(Slot, PI, Passed),
    (   nonvar(Used)
    ->  S1 = S0, C1 = C0
    ;   var(Passed), IC == pos, IT \== number,
        \+ special_node(IK, Special, Env), \+ wildcard(IV),
        \+ left_in_part(Info, instance),
        \+ met_by_copy(IId, instance),
        \+ ord_memberchk(IK, Foreign),
        \+ copy_counted_elsewhere(I)
    ->  arg(2, Env, Sc),
        (   IT == multiple, model_part_of(Ms, IK)
        ->  sc_value(5, 4, Sc, Pen)
        ;   sc_value(6, IFI, Sc, Pen)
        ),
        weighted_add(IK, S0, Pen, 0, S1),
        (   IT == multiple
        ->  C0 = [mismatch_extra_ins(IId)|Ca],
            subtree_extra(Kids, Ca, C1)
        ;   C1 = C0
        )
    ;   S1 = S0,
        passed_instance(Passed, C0, C1)
    ),
    extra_instance(Is, UI, PI, Foreign, Ms, Env, S1, S, C1, C).

%   The model describes parts of the attribute at the level (Ms: its nodes there).
model_part_of(Ms, K) :-
    query_level(Ms, level(_, _, PartKeys)),
    ord_memberchk(K, PartKeys).

%!  unrelated_values(+Is, +ByKey, +Candidates, +NI, +UM, +UI, +One, -One1, +Depth, +Env, +S0, -S, -C0, ?C)
%   An instance value of an attribute that the model describes here, paired with none of the
%   model's values of it, is read against the model value left without partner that is nearest
%   to it in kind:
%   - unrelated: the value contradicts the model, as a value the model never has where the
%     attribute takes one value (a deposit has one tectonic setting, and it is none of the
%     model's), as one it rarely has otherwise; and the model's most expected value, left out of
%     an attribute the description lists, is one it does not have. A model "always" value missed
%     is counted there once, not again as a reason for a harder contradiction.
%   - related: the two are siblings in the hierarchy, of a kind the attribute may name
%     (marcasite and pyrite, both iron sulfides; an island arc and a continental arc, both
%     convergent margins). The description has something of what the model expects: the
%     difference costs the reduced-reward percentage of what an unrelated value costs. Where
%     the attribute takes one value, the model's other alternatives are then met in kind and
%     cost nothing (One1). A model that holds the one value of an attribute "always" allows no
%     other, related or not.
unrelated_values(Is, Groups, Cands, NI, UM, UI, One, One1, Depth, Env, S0, S, C0, C) :-
    (   Groups == []
    ->  One1 = One, S = S0, C = C0
    ;   functor(CI, u, NI),
        mark_candidates(Cands, CI),
        unrelated_(Is, Groups, CI, UM, UI, One, One1, Depth, Env, S0, S, C0, C)
    ).

%   The plain model nodes by attribute key, in their order under each key.
plain_model_keys([], []).
plain_model_keys([M|Ms], Ks) :-
    (   arg(13, M, plain(_, _, _)), arg(4, M, K) -> Ks = [K-M|Ks1] ; Ks = Ks1 ),
    plain_model_keys(Ms, Ks1).

mark_candidates([], _).
mark_candidates([_-c(_, I, _, _, _)|Cs], CI) :-
    arg(1, I, Slot),
    arg(Slot, CI, seen),
    mark_candidates(Cs, CI).

%   Groups: the plain model nodes by key (ByKey of the group); the nodes of the instance
%   node's key are the only ones it can be paired with here.
unrelated_([], _, _, _, _, One, One, _, _, S, S, C, C).
unrelated_([I|Is], Groups, CI, UM, UI, One0, One, Depth, Env, S0, S, C0, C) :-
    I = i(Slot, IId, _, IK, IV, _, _, IC, IW, _, _, Info),
    arg(Slot, UI, Used),
    arg(Slot, CI, Cand),
    (   var(Used), var(Cand), IC == pos, Info = plain(IChain, _), memberchk(IK-Ms, Groups),
        \+ counted_in_part(Info, instance),
        \+ copy_counted_elsewhere(I),
        \+ related_to_paired(Ms, IK, IChain, UM)
    ->  One0 = one(Satisfied, _, OneKeys),
        (   ord_memberchk(IK, Satisfied)
        ->  % a second value of an attribute of one value, beside the model's met there: a value the
            % model does not name, as on an attribute of many values
            Used = used,
            arg(2, Env, Sc),
            sc_value(5, 4, Sc, Pen0),
            key_weight(IK, W),
            Pen is Pen0 * W,
            add(S0, Pen, 0, S2),
            report(Depth, IK, IV, mismatchExtra, Env),
            One1 = One0,
            C0 = [mismatch_extra_ins(IId)|C1]
        ;   Used = used,
            arg(2, Env, Sc),
            (   ord_memberchk(IK, OneKeys)
            ->  sc_value(5, 5, Sc, Pen0)
            ;   sc_value(5, 4, Sc, Pen0)
            ),
            key_weight(IK, W),
            Pen is Pen0 * W,
            (   related_model_node(Ms, IK, IChain, UM, M, SharedKind),
                \+ held_always(Ms, IK)
            ->  Relation = related(SharedKind)
            ;   free_model_node(Ms, IK, UM, M)
            ->  Relation = unrelated
            ;   Relation = none
            ),
            (   Relation == none
            ->  add(S0, Pen, 0, S2),
                report(Depth, IK, IV, mismatchExtra, Env),
                One1 = One0,
                C0 = [mismatch_extra_ins(IId)|C1]
            ;   M = m(MSlot, MId, _, _, MV, MF, MFI, MC, MW, _, Special, _, _),
                arg(MSlot, UM, used),
                listed_env(Env, Env1),
                (   waived(One0, MId)
                ->  Missing = 0
                ;   model_copy_counted_elsewhere(M)
                ->  Missing = 0
                ;   unmatched_score(IK, MV, MF, MFI, MC, Special, Env1, s(0, 0), s(Missing, _))
                ),
                Unrelated is Pen + Missing,
                (   Relation = related(SharedKind)
                ->  Env = env(ctx(_, Reduced, _), _, _, _),
                    Cost is Unrelated * Reduced,
                    add(S0, Cost, 0, S2),
                    (   ord_memberchk(IK, OneKeys)
                    ->  met_in_kind(Ms, IK, UM, One0, One1)
                    ;   One1 = One0
                    ),
                    report_related(Depth, IK, IV, MV, SharedKind, Env),
                    C0 = [matched_pair(IId, IW, MId, MW, related)|C1]
                ;   add(S0, Unrelated, 0, S2),
                    report(Depth, IK, IV, mismatchExtra, Env),
                    One1 = One0,
                    C0 = [mismatched_pair(IId, IW, MId, MW, mismatchExtra)|C1]
                )
            )
        )
    ;   S2 = S0, C1 = C0, One1 = One0
    ),
    unrelated_(Is, Groups, CI, UM, UI, One1, One, Depth, Env, S2, S, C1, C).

%   A value related to one of the model's that the description has is no stranger (marcasite
%   beside the pyrite a model expects: one more iron sulphide): it is a value the model does not
%   name, and the model's values left free are missing by themselves. Not so on a key attribute:
%   there the value itself tells deposit families apart (lead beside zinc among the commodities).
related_to_paired(Ms, K, IChain, UM) :-
    \+ tq_key_attribute(K),
    shared_kind(K, IChain, Kind),
    once(( member(M, Ms), arg(4, M, K0), K0 == K,
           arg(13, M, plain(_, [Kind0|_], _)), Kind0 == Kind,
           arg(8, M, MC), MC \== neg,
           arg(1, M, Slot), arg(Slot, UM, U), nonvar(U) )).

%   The attribute takes one value and the model holds one of its values "always".
held_always(Ms, K) :-
    att_flag(K, s),
    once(( member(M, Ms), arg(4, M, K0), K0 == K, arg(7, M, 1), arg(13, M, plain(_, _, _)) )).

%!  related_model_node(+Ms, +Key, +Chain, +UM, -M, -SharedKind) is semidet.
%   The most expected model value of the key still without partner (and not one the model
%   never has) that is a sibling of the instance's value (Chain: its ancestors, nearest first),
%   the first of them on a tie.
related_model_node(Ms, K, IChain, UM, M, Kind) :-
    shared_kind(K, IChain, Kind),
    most_expected_free(Ms, K, UM, Kind, none, none, M),
    M \== none.

%!  shared_kind(+Key, +Chain, -Kind) is semidet.
%   Kind, the parent of a value (Chain: the value's ancestors, nearest first), relates its
%   children: it is no top of its hierarchy, and the attribute may name it (the ontology's
%   choice for the attribute: a class as broad as "sulfides" is no ore mineral).
shared_kind(K, [Kind, _|_], Kind) :-
    \+ tq_unchoosable(K, Kind).

%   A one-valued attribute met in kind: its model values still without partner are alternatives
%   the description's value stands for, so they cost nothing.
met_in_kind(Ms, K, UM, one(Sat, Waived0, Ks), one(Sat, Waived, Ks)) :-
    findall(Id, ( member(M, Ms), free_plain(M, K, UM, _), arg(2, M, Id) ), Ids0),
    sort(Ids0, Ids),
    ord_union(Waived0, Ids, Waived).

%   The line of a related pair at the top: what happened, in words.
report_related(1, K, IV, MV, Kind, env(_, _, _, true)) :- !,
    tq_msg('~w ~w: related to the expected ~w (both ~w).', [K, IV, MV, Kind]).
report_related(_, _, _, _, _, _).

%   A model value of the attribute still without partner: the most expected one, the
%   first of them on a tie.
free_model_node(Ms, K, UM, M) :-
    most_expected_free(Ms, K, UM, any, none, none, M),
    M \== none.

%   One pass over the nodes, without copying them: the first node of the lowest frequency
%   index that is still free, not a value the model never has and, unless Kind is any, a child
%   of Kind.
most_expected_free([], _, _, _, _, M, M).
most_expected_free([M0|Ms], K, UM, Kind, FI0, Best0, Best) :-
    (   free_plain(M0, K, UM, Class), Class \== neg,
        (   Kind == any
        ->  true
        ;   arg(13, M0, plain(_, [Kind0|_], _)), Kind0 == Kind
        ),
        arg(7, M0, FI),
        (   FI0 == none -> true ; compare(<, FI, FI0) )
    ->  most_expected_free(Ms, K, UM, Kind, FI, M0, Best)
    ;   most_expected_free(Ms, K, UM, Kind, FI0, Best0, Best)
    ).

subtree_extra(ig(Is, _, _, _), C0, C) :-
    subtree_extra_(Is, C0, C).
subtree_extra_([], C, C).
subtree_extra_([I|Is], C0, C) :-
    I = i(_, Id, _, _, _, _, _, Class, _, _, Kids, _),
    (   Class == pos -> C0 = [mismatch_extra_ins(Id)|C1] ; C1 = C0 ),
    subtree_extra(Kids, C1, C2),
    subtree_extra_(Is, C2, C).

%   A node left without partner that would have matched a node taken by another pair:
%   the first such pair is reported as already matched.
passed_model(Passed, C0, C) :-
    (   var(Passed)
    ->  C0 = C
    ;   Passed = c(M, I, Type, _, _),
        arg(2, M, MId), arg(9, M, MW),
        arg(2, I, IId), arg(9, I, IW),
        C0 = [extraIns_matched_pair(IId, IW, MId, MW, Type)|C]
    ).

passed_instance(Passed, C0, C) :-
    (   var(Passed)
    ->  C0 = C
    ;   Passed = c(M, I, Type, _, _),
        arg(2, M, MId), arg(9, M, MW),
        arg(2, I, IId), arg(9, I, IW),
        C0 = [extraMdl_matched_pair(IId, IW, MId, MW, Type)|C]
    ).

:- tq_progress.

:- nb_getval(tq_optimise_before, Was),
   set_prolog_flag(optimise, Was).
